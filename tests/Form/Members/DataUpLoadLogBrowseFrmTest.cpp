/*
 * Checks the window that lists the data upload log, both opened directly and through the hook the
 * member history uses. The fixture writes four log rows that differ in day, shop and record, so
 * each expected count shows which conditions the window applies. Without a filter it lists the
 * business day of the login shop; a filter lifts the limit to the day but not the one to the shop.
 * Login data and the history's hook are process-wide and are put back after use.
 */
#include "DataUpLoadLogBrowseFrm.h"
#include "MoneyLogTab.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "DateTime.h"
#include "KivSystem.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/ShopRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace data_upload_log_browse_test {

// Gives each test its own server, modules and login as administrator of shop 001, with all rights
// at the same level.
class DataUpLoadLogBrowseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        Store& store = server.server().store();
        // Turns a time into the form the database driver stores. The four results fill the
        // placeholders in row order, so the third row gets 2020 and the others the current time,
        // which puts them in today's list.
        const auto at = [&store](const QDateTime& aAt) {
            return storeValue(store.driver(), OleVariant(TDateTime::fromDateTime(aAt)),
                              CatalogueFieldType::DateTime);
        };
        // Today two rows of two records; one of the first record long ago; one of another shop.
        store.exec(u"INSERT INTO T_DATAUPLOADLOG (F_TABLENAME, F_KEYID, F_OPERATION, "
                   u"F_DATETIME, F_USERNAME, F_SHOPID, F_REMARK) VALUES "
                   u"('T_CLIENT', 'A0000001', '修改会员资料', ?, 'admin', '001', '姓名'), "
                   u"('T_RECEIVE', 'R0001', '删单', ?, 'admin', '001', ''), "
                   u"('T_CLIENT', 'A0000001', '兑换充值', ?, 'admin', '001', '积分'), "
                   u"('T_CLIENT', 'A0000001', '修改会员资料', ?, 'admin', '002', '')"_s,
                   {at(Clock::currentDateTime()), at(Clock::currentDateTime()),
                    at(QDateTime(QDate(2020, 1, 1), QTime(9, 0))), at(Clock::currentDateTime())});
    }
    // The modules are released before the pool is removed, the reverse of SetUp.
    void TearDown() override
    {
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
};

TEST_F(DataUpLoadLogBrowseTest, TheDayIsListedAndAFilterFindsARecordsTracesOnAnyDay)
{
    TDataUpLoadLogBrowseForm w;
    w.resize(1366, 768);
    w.show();
    QApplication::processEvents();
    // Gives the event loop a moment to settle the focus, which is checked next.
    QTest::qWait(20);
    EXPECT_EQ(w.windowTitle(), u"更新日志"_s);
    EXPECT_EQ(w.focusWidget(), w.edtStart);
    // The login shop's rows of the business day.
    EXPECT_EQ(w.cdsDataUpLoadLog.RecordCount(), 2);
    saveScreenshot(w, u"DataUpLoadLogBrowseForm"_s);

    // What the member history sets when a record is gone: every day, the record's rows only.
    w.setProperty("Filter", u"F_KEYID='A0000001'"_s);
    // Setting the filter empties the start date. The two rows are now the member's of today and of
    // 2020; his row at shop 002 has the same key but is still left out.
    EXPECT_TRUE(w.edtStart->text().isEmpty());
    EXPECT_EQ(w.cdsDataUpLoadLog.RecordCount(), 2);
    QStringList operations;
    for (w.cdsDataUpLoadLog.First(); !w.cdsDataUpLoadLog.Eof(); w.cdsDataUpLoadLog.Next()) {
        EXPECT_EQ(w.cdsDataUpLoadLog.FieldByName(u"F_KEYID")->AsString(), u"A0000001"_s);
        operations << w.cdsDataUpLoadLog.FieldByName(u"F_OPERATION")->AsString();
    }
    // Sorted so that the check does not depend on the order in which the window lists the rows.
    operations.sort();
    EXPECT_EQ(operations, (QStringList{u"修改会员资料"_s, u"兑换充值"_s}))
        << operations.join(u',').toStdString();
    // Neither opening the window nor filtering may bring up a message.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
}

// The member history's jump to a record that is gone opens the window on that record.
TEST_F(DataUpLoadLogBrowseTest, TheMemberHistoryOpensItOnTheRecordItLooksFor)
{
    const auto saved = TMoneyLogTab::UploadLog();
    TDataUpLoadLogBrowseForm::InstallForMemberHistory();
    ASSERT_TRUE(TMoneyLogTab::UploadLog());
    int rows = -1;
    // Has to be queued before the window opens, because the call below returns only when the
    // window is closed. The timer fires inside the window's own event loop, reads the row count
    // and closes it. Without the expected window the count stays -1.
    QTimer::singleShot(0, [&rows] {
        auto* w = qobject_cast<TDataUpLoadLogBrowseForm*>(QApplication::activeModalWidget());
        if (!w)
            return;
        rows = w->cdsDataUpLoadLog.RecordCount();
        w->close();
    });
    TMoneyLogTab::UploadLog()(nullptr, u"F_KEYID='R0001'"_s);
    TMoneyLogTab::UploadLog() = saved;
    // Only one log row belongs to R0001, so one row shows that the filter passed by the history
    // was applied.
    EXPECT_EQ(rows, 1);
}

} // namespace data_upload_log_browse_test
