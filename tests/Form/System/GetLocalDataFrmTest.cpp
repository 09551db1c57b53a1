/*
 * Tests the download window against a test server, once with a download that succeeds and once
 * with the server stopped. The fixture sets the shop globals before each test and clears them
 * afterwards, together with the connection pool. The first test calls GetData on its own form,
 * while in the second RunGetLocalData makes the form and the test reaches it through a global
 * pointer.
 */
#include "System/GetLocalDataFrm.h"

#include "TestServer.h"

#include "AppInfo.h"
#include "ConnectionPool.h"
#include "MessageBox.h"
#include "Screenshot.h"
#include "datamodules/SharedDataModules.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class GetLocalDataFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = u"001"_s;
        gShopList = u"'001','002'"_s;
    }
    void TearDown() override
    {
        TestServer::removePool();
        gShopID.clear();
        gShopList.clear();
    }

    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    RecordingMessageBox boxes;
};

} // namespace

TEST_F(GetLocalDataFormTest, ShowsEachStepAndClosesItselfWhenDone)
{
    TestServer server;
    server.installPool(4, 200);
    TGetLocalDataForm form(nullptr, dir.path());
    EXPECT_EQ(form.windowTitle(), u"下载数据"_s);
    EXPECT_EQ(form.lblInfo->text(), u"请操作!!"_s);
    EXPECT_EQ(form.pbMain->maximum(), 0); // runs without a known length
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    form.show();
    saveScreenshot(form, u"GetLocalDataForm"_s);

    form.GetData();
    EXPECT_EQ(form.lblInfo->text(), u"数据下载完毕!"_s);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(modules.Cds().cdsRoom->RecordCount(), 30);
}

TEST_F(GetLocalDataFormTest, AFailedDownloadReachesTheCallerAndTheWindowIsFreed)
{
    // The server goes away: the first step cannot borrow a connection.
    TestServer server;
    server.installPool(4, 200);
    server.stop();
    QWidget owner;
    QPointer<TGetLocalDataForm> running;
    bool shown = false;
    // Fires when the call below processes events, the time at which its window exists and can be
    // caught.
    QTimer::singleShot(0, [&] {
        running = GetLocalDataForm;
        shown = running && running->isVisible();
    });
    EXPECT_ANY_THROW(RunGetLocalData(&owner, true, dir.path()));
    EXPECT_EQ(GetLocalDataForm, nullptr);
    // Needed beside the null check that follows, since a QPointer that never caught a window would
    // be null too.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(running.isNull());
    EXPECT_TRUE(owner.findChildren<TGetLocalDataForm*>().isEmpty());
}
