/*
 * Takes demo workers out of shop 001 through the departure editor, then checks the worker's row in
 * T_WORKER and the departures in T_DIMISSION. SetUp shapes the workers by direct SQL and only then
 * fills the shared worker data set, so that forms and store start from the same state. The tests
 * cover a departure whose platform notice fails, refusals that must store nothing, and a stored
 * departure that is edited, listed and printed. The editor serves both for new departures and for
 * stored ones, depending on the key given to SetAutoID.
 */
#include "Worker/WorkerDimissionFrm.h"

#include "FakeHttpServer.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "report/Report.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace worker_dimission_window_test {

// Departures of the demo shop 001 on 10 March 2024: 1001 (001-0001) is out of the queue with
// card C-1001 and attendance number 1001, an earlier leaver holds L1001; 1002 still queues.
class WorkerDimissionWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2024, 3, 10), QTime(11, 0)));
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        // A worker still in the queue may not leave, so those who are to depart are taken out of
        // it. 1002 keeps his row and serves as the refused case.
        store().exec(u"DELETE FROM T_WORKERQUEUE WHERE F_WORKERID IN ('001-0001', '001-0003', "
                     u"'001-0005')"_s);
        store().exec(u"UPDATE T_WORKER SET F_CARDID = 'C-1001', F_ATTID = 1001 WHERE "
                     u"F_ARCHIVESID = '001-0001'"_s);
        // Takes the number that 1001 would get with the prefix L, which forces a second L: 1001,
        // then L1001 (taken), then LL1001.
        store().exec(u"UPDATE T_WORKER SET F_ID = 'L1001', F_STATE = '离职' WHERE "
                     u"F_ARCHIVESID = '001-0005'"_s);
        // Has to follow the updates above: they go straight to the store, and a copy fetched
        // earlier would still hold the old cards and numbers.
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        // Taken down in the reverse of SetUp's order: data modules, clock, then the pool.
        modules.reset();
        clock.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Gives number, state, card and attendance number as one line, with "-" for a null, as in
    // "LL1001 离职 - -". Callers that need only number and state cut out the first two parts with
    // section().
    QString worker(const QString& archive)
    {
        // The attendance number is cast to text so that COALESCE can put "-" in its place.
        QSqlQuery q = store().exec(u"SELECT F_ID, F_STATE, COALESCE(F_CARDID, '-'), "
                                   u"COALESCE(CAST(F_ATTID AS VARCHAR(10)), '-') FROM T_WORKER "
                                   u"WHERE F_ARCHIVESID = ?"_s,
                                   {archive});
        return q.next() ? u"%1 %2 %3 %4"_s.arg(q.value(0).toString(), q.value(1).toString(),
                                               q.value(2).toString(), q.value(3).toString())
                        : u"<none>"_s;
    }
    int departures()
    {
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_DIMISSION"_s);
        // -1 keeps a query without a result apart from a true count of 0.
        return q.next() ? q.value(0).toInt() : -1;
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<ScopedFixedClock> clock;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    RecordingMessageBox boxes;
};

// A worker leaves: the number is prefixed past the earlier leaver's, card and attendance
// number are freed with the departure, and the platform's failure is shown as one.
TEST_F(WorkerDimissionWindowTest, ADepartureFreesCardAndNumberAndReportsThePlatformsFailure)
{
    FakeHttpServer platform;
    platform.answer("/quit", {500, "服务器内部错误"});
    gShopWorkerQueueParameter.IsEmployeeQuit = true;
    gShopWorkerQueueParameter.EmployeeQuitUrl = platform.base(u"/quit"_s);
    gShopWorkerQueueParameter.OnlineDestineTenantId = u"T-88"_s;

    TWorkerDimissionEdiTForm form;
    // -1 opens the editor for a new departure; the key of a stored one opens that one for editing.
    form.SetAutoID(-1);
    form.SetWorkerID(u"001-0001"_s);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    form.memReason->setPlainText(u"回老家"_s);
    EXPECT_FALSE(form.lblName->text().isEmpty());
    saveScreenshot(form, u"WorkerDimissionEdiTForm"_s);

    // The save succeeds although the platform answers 500: the departure stands in the store, and
    // the failure arrives later through PlatformNotice().
    ASSERT_TRUE(form.SaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(worker(u"001-0001"_s), u"LL1001 离职 - -"_s);
    EXPECT_EQ(departures(), 1);
    QFuture<QString> notice = form.PlatformNotice();
    // Events are processed while waiting, up to 20 ms a turn, because a plain blocking wait would
    // stop whatever needs this thread's event loop.
    while (!notice.isFinished())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // One more round after the future has finished lets a queued handler show its message before
    // the boxes are read.
    QApplication::processEvents();
    ASSERT_EQ(platform.requests().size(), 1);
    EXPECT_TRUE(platform.requests().first().target.startsWith("/quit"));
    EXPECT_TRUE(boxes.lastText().startsWith(u"员工平台离职失败:"_s + platform.base(u"/quit"_s)))
        << boxes.lastText().toStdString();
    // Ready for the next departure.
    EXPECT_TRUE(form.Logic().IsNew());
    EXPECT_TRUE(form.cbbWorker->currentText().isEmpty());
}

// What the window refuses before anything is stored.
TEST_F(WorkerDimissionWindowTest, RefusalsStoreNothing)
{
    struct Case
    {
        QString number;
        QString prefix;
        QString message;
    };
    // No number at all, a worker still in the queue, and a number that grows too long: ABCDEFG (7)
    // and 1003 (4) make 11 characters, one over the limit of 10.
    const Case cases[] = {
        {QString(), u"L"_s, u"工号不能为空！"_s},
        {u"1002"_s, u"L"_s, u"请先在员工排钟界面删除该员工,然后再离职!"_s},
        {u"1003"_s, u"ABCDEFG"_s, u"离职后的工号[ABCDEFG1003]超过10位,请缩短前缀!"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        TWorkerDimissionEdiTForm form;
        form.SetAutoID(-1);
        form.cbbWorker->setEditText(c.number);
        // A QLineEdit cuts text to its maximum length, so the limit is set to 10 first to let the
        // seven-character prefix in whole.
        form.edtPrefix->setMaxLength(10);
        form.edtPrefix->setText(c.prefix);
        boxes.clear();
        EXPECT_FALSE(form.SaveClick());
        EXPECT_EQ(boxes.lastText(), c.message);
    }
    EXPECT_EQ(departures(), 0);
    EXPECT_EQ(worker(u"001-0003"_s).section(u' ', 0, 1), u"1003 正常"_s);

    // An empty prefix is "L": 1003 leaves as L1003.
    TWorkerDimissionEdiTForm form;
    form.SetAutoID(-1);
    form.SetWorkerID(u"001-0003"_s);
    form.edtPrefix->clear();
    ASSERT_TRUE(form.SaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(worker(u"001-0003"_s).section(u' ', 0, 1), u"L1003 离职"_s);
}

// The list shows the range's departures; editing one changes its reason, not the number.
TEST_F(WorkerDimissionWindowTest, EditingADepartureKeepsTheNumberItGave)
{
    {
        TWorkerDimissionEdiTForm form;
        form.SetAutoID(-1);
        form.SetWorkerID(u"001-0001"_s);
        ASSERT_TRUE(form.SaveClick()) << boxes.lastText().toStdString();
    }
    TWorkerDimissionForm list;
    ASSERT_EQ(list.Rows().RecordCount(), 1);
    EXPECT_EQ(list.Rows().FieldByName(u"F_SHOWWORKERID")->AsString(), u"LL1001"_s);
    const int key = list.Rows().FieldByName(u"F_AUTOID")->AsInteger();
    {
        TWorkerDimissionEdiTForm form;
        form.SetAutoID(key);
        EXPECT_FALSE(form.edtPrefix->isEnabled());
        form.memReason->setPlainText(u"另谋高就"_s);
        ASSERT_TRUE(form.SaveClick()) << boxes.lastText().toStdString();
    }
    // Saving the edit has not prefixed the number a second time, which would have given LLL1001.
    EXPECT_EQ(worker(u"001-0001"_s), u"LL1001 离职 - -"_s);
    QSqlQuery q = store().exec(u"SELECT F_REASON FROM T_DIMISSION WHERE F_AUTOID = ?"_s, {key});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"另谋高就"_s);
    // Both range boxes unticked: every departure.
    list.chkStart->setChecked(false);
    list.chkEnd->setChecked(false);
    // An end date long before the departure would leave the list empty if the unticked box were
    // still obeyed.
    list.deEnd->setDate(QDate(2000, 1, 1));
    list.LoadData();
    EXPECT_EQ(list.Rows().RecordCount(), 1);

    // "打印(&P)" without a shop's own layout prints the window's: title, the row, page footer.
    QStringList printed;
    // Stands in for the report display: it prepares the pages and collects the text of their
    // objects. It writes to the local list by reference, so that list has to be alive during
    // PrintClick().
    list.ShowReport = [&printed](TReport& r) {
        r.PrepareReport();
        ASSERT_TRUE(r.IsPrepared());
        for (const TPreparedPage& page : r.Prepared().pages)
            for (const TPreparedObject& o : page.objects)
                printed << o.text;
    };
    list.PrintClick();
    // contains() compares whole entries, so each text must be the full content of one printed
    // object, not just a part of it.
    for (const QString& text : {u"员工离职表"_s, u"LL1001"_s, u"另谋高就"_s, u"第 1 页"_s})
        EXPECT_TRUE(printed.contains(text))
            << text.toStdString() << " in " << printed.join(u'|').toStdString();
}

} // namespace worker_dimission_window_test
