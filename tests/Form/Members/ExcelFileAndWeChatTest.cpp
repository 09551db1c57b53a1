/*
 * Two fixtures test a member's archive workbook on disk and the list of client-id matches. The
 * first points the program folder at a temporary directory and swaps the opener for a recorder, so
 * creating, opening and deleting run against real files while the desktop stays out of it. The
 * second starts a test server, inserts three rows around a fixed clock and checks which of them
 * the form lists. Both change process-wide settings in SetUp and put them back or clear them in
 * TearDown.
 */
#include "ExcelFile.h"
#include "GetClientIdBrowseFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "proxies/ShopRuleClient.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace excel_file_and_wechat_test {

// The archive folder under a program folder of the test's own; what the desktop is asked to
// open is recorded.
class ExcelFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A relative ExcelSavePath is resolved against this folder, so "Excel" ends up inside the
        // temporary directory.
        windowServices().programFolder = [this] { return dir.path(); };
        saved = TExcelFile::Opener();
        // The opener's result comes from `opens`, so a test can switch to a failed launch midway.
        // The path is recorded before that, so failed attempts are in `opened` as well.
        TExcelFile::Opener() = [this](const QString& aPath) {
            opened << aPath;
            return opens;
        };
    }
    void TearDown() override
    {
        // The replacement opener captures this fixture, so the saved one has to be back before the
        // fixture is destroyed.
        TExcelFile::Opener() = saved;
        windowServices().programFolder = {};
    }
    QTemporaryDir dir;
    TExcelFile::TOpener saved;
    QStringList opened;
    bool opens = true;
    RecordingMessageBox boxes;
};

TEST_F(ExcelFileTest, FirstUseAsksAndCreatesTheSecondOpensAtOnceNoCreatesNothing)
{
    TExcelFile archive;
    archive.ExcelSavePath = u"Excel"_s;
    const QString name = TExcelFile::MemberFileName(u"A0000001"_s, u"王芳"_s);
    EXPECT_EQ(name, u"A0000001王芳.xls"_s);
    const QString file = dir.path() + u"/Excel/"_s + name;

    // No: nothing made, nothing opened.
    boxes.answerNext(IDNO);
    // NewFile returns whether the member's file exists afterwards: false for a refusal, true after
    // creation, and true without a question when it was there already.
    EXPECT_FALSE(archive.NewFile(u"000.xls"_s, name, true));
    EXPECT_EQ(boxes.lastText(), u"该会员没有档案文件，要新建吗？"_s);
    EXPECT_FALSE(QFileInfo::exists(file));

    // Yes: the template is made once as a blank workbook and copied.
    boxes.answerNext(IDYES);
    ASSERT_TRUE(archive.NewFile(u"000.xls"_s, name, true));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + u"/Excel/000.xls"_s));
    ASSERT_TRUE(QFileInfo::exists(file));
    archive.OpenFile(name);
    EXPECT_EQ(opened, QStringList{file});

    // The second time the file is there: no question.
    boxes.clear();
    EXPECT_TRUE(archive.NewFile(u"000.xls"_s, name, true));
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Without asking a missing file is not made.
    EXPECT_FALSE(archive.NewFile(u"000.xls"_s, u"B王.xls"_s, false));
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Nothing to open it with.
    opens = false;
    archive.OpenFile(name);
    EXPECT_EQ(boxes.lastText(), u"发生错误,可能是没有安装Excel或文件丢失!"_s);
    // A missing file has a message of its own, checked while the opener is still set to fail, so
    // the two causes stay distinguishable.
    archive.OpenFile(u"NOSUCH.xls"_s);
    EXPECT_EQ(boxes.lastText(), u"文件丢失,请检查!"_s);

    archive.DeleteFile(name);
    EXPECT_FALSE(QFileInfo::exists(file));
    boxes.clear();
    archive.DeleteFile(name); // gone already: silent
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ExcelFileTest, AnAbsoluteFolderWorksAndNamesCannotLeaveIt)
{
    QTemporaryDir elsewhere;
    TExcelFile archive;
    archive.ExcelSavePath = elsewhere.path();
    boxes.answerNext(IDYES);
    ASSERT_TRUE(archive.NewFile(u"000.xls"_s, u"C1李.xls"_s, true));
    archive.OpenFile(u"C1李.xls"_s);
    EXPECT_EQ(opened, QStringList{elsewhere.path() + u"/C1李.xls"_s});

    // Card numbers or names that would reach another folder are refused before anything.
    const QString bad[] = {u"../x.xls"_s, u"a/b.xls"_s, u"a\\b.xls"_s, u"..xls"_s,
                           u"x:y.xls"_s,  QString(),    u"a\nb.xls"_s};
    for (const QString& name : bad) {
        SCOPED_TRACE(name.toStdString());
        // PathOf answers a refused name with an empty path, and NewFile has to fail for the same
        // name without reaching the question about creating it.
        EXPECT_TRUE(archive.PathOf(name).isEmpty());
        boxes.clear();
        EXPECT_FALSE(archive.NewFile(u"000.xls"_s, name, true));
        EXPECT_NE(boxes.lastText(), u"该会员没有档案文件，要新建吗？"_s);
    }
    // The two files are the template 000.xls and C1李.xls; none of the refused names added a third.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(elsewhere.path()).absolutePath() + u"/x.xls"_s));
}

// The demo chain on loopback with two matches today and one last week.
class GetClientIdBrowseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        Store& s = server.server().store();
        // Times are bound through the store's driver, so the rows hold dates in the form that
        // driver uses for a DateTime column.
        const auto at = [&](const QDateTime& aTime) {
            return storeValue(s.driver(), OleVariant(TDateTime::fromDateTime(aTime)),
                              CatalogueFieldType::DateTime);
        };
        const QDateTime now = Clock::currentDateTime();
        // With the clock at 10:00 on 30 December, W1 falls at 09:00, W2 at 11:00 the same day and
        // W3 on 23 December.
        s.exec(u"INSERT INTO T_WEIXINCLIENT (F_ID, F_SHOPID, F_DATETIME, F_OPENID, F_CLIENTID, "
               u"F_NONCESTR, F_SOURCE) VALUES ('W1', '001', ?, 'oX1', 'A0000001', 'N1', '扫码'), "
               u"('W2', '001', ?, 'oX2', 'A0000002', 'N2', '扫码'), "
               u"('W3', '001', ?, 'oX3', 'A0000003', 'N3', '扫码')"_s,
               {at(now.addSecs(-3600)), at(now.addSecs(3600)), at(now.addDays(-7))});
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        // The data modules go before the pool that SetUp installed ahead of them.
        modules.reset();
        TestServer::removePool();
    }
    QTemporaryDir dir;
    TestServer server;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    // As a member this is constructed before SetUp runs, so the inserted rows and the form's
    // default dates use the same fixed day.
    ScopedFixedClock clock{QDateTime(QDate(2026, 12, 30), QTime(10, 0))};
};

TEST_F(GetClientIdBrowseTest, OpeningListsTodaysMatches)
{
    TGetClientIdBrowseForm form;
    EXPECT_EQ(form.dtpStart->date(), QDate(2026, 12, 30));
    // The default range ends on the day after today, which takes in W2 although it lies an hour
    // ahead of the clock.
    EXPECT_EQ(form.dtpEnd->date(), QDate(2026, 12, 31));
    QStringList ids;
    for (form.cdsGetClientIdBrowse.First(); !form.cdsGetClientIdBrowse.Eof();
         form.cdsGetClientIdBrowse.Next())
        ids << form.cdsGetClientIdBrowse.FieldByName(u"F_ID")->AsString();
    EXPECT_EQ(ids, (QStringList{u"W1"_s, u"W2"_s}));
    // Moving the start back to 1 December brings in W3 of the 23rd, but the list changes through
    // the refresh.
    form.dtpStart->setDate(QDate(2026, 12, 1));
    form.bbtnRefreshClick();
    EXPECT_EQ(form.cdsGetClientIdBrowse.RecordCount(), 3);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"GetClientIdBrowseForm"_s);
}

} // namespace excel_file_and_wechat_test
