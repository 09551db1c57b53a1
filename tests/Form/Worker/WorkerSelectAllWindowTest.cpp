/*
 * Tests a window that gathers one worker's records by kind, and the logic that counts his months
 * of service. The fixture stores a small known set of rows for archive 001-0002, fixes the clock
 * at 10 March 2024 and fills the global shop, user and rights values. The first test drives the
 * form as a user would and counts grid rows; the second calls the logic without a form and changes
 * the global shop parameters between calls. Because those globals outlive a test, TearDown puts
 * them back or clears them.
 */
#include "Worker/WorkerSelectAllFrm.h"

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
#include "grid/DataSetModel.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace worker_select_all_window_test {

// Demo worker 1002 (001-0002) on 10 March 2024, started work on 15 January 2023, with one
// record of every kind in the last year: a leave that counts and one that does not, a
// transfer, a training, a reward, a served line of a checked-out bill, an expense and a talk.
class WorkerSelectAllWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2024, 3, 10), QTime(11, 0)));
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // Copied before SycCalMode and SycIsUseLeaveDay are changed below, so TearDown can restore
        // the values found here.
        savedShop = gShopWorkerQueueParameter;
        gShopID = u"001"_s;
        gShopList = u"'001'"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        gShopWorkerQueueParameter.SycCalMode = 0;
        gShopWorkerQueueParameter.SycIsUseLeaveDay = false;
        // The lambda reads dir through this fixture object, so it must not outlive the test;
        // TearDown replaces it with an empty function.
        windowServices().programFolder = [this] { return dir.path(); };
        const QString w = u"001-0002"_s;
        exec(u"UPDATE T_WORKER SET F_STARTWORKINGDATE = '2023-01-15', F_TRUENAME = '李二' "
             u"WHERE F_ARCHIVESID = ?"_s,
             {w});
        // Loaded only after the update above, so both shared data sets carry the new name and
        // start of work; a later change to T_WORKER does not reach these copies by itself.
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        CdsDSSM->cdsWorker->SetData(TWorkerRuleClient().GetAllNatural(true));
        const QDateTime at(QDate(2024, 2, 1), QTime(10, 0));
        // The two leaves differ in F_ISLEAVE, 1 for 9001 and 0 for 9002. The leave filter in the
        // first test relies on this: two rows without it, one with it.
        exec(u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, F_ENDTIME, "
             u"F_DAYCOUNT, F_STATE, F_ISLEAVE, F_ISSTOP, F_REASON, F_USERID) VALUES "
             u"(9001, ?, '001', ?, ?, 1, 1, 1, 0, '病假', 'admin'), "
             u"(9002, ?, '001', ?, ?, 1, 1, 0, 0, '调休', 'admin')"_s,
             {w, at, at.addDays(1), w, at.addDays(5), at.addDays(6)});
        // In this table F_WORKERID holds a worker number, here the old 2002, and the archive
        // stands in F_ARCHIVESID. The other record tables filled here take the archive in
        // F_WORKERID.
        exec(u"INSERT INTO T_REDEPLOY (F_AUTOID, F_DATE, F_WORKERID, F_SHOPID, F_NEWSHOPID, "
             u"F_NEWWORKERID, F_ARCHIVESID) VALUES (9001, '2023-12-01', '2002', '002', '001', "
             u"'1002', ?)"_s,
             {w});
        exec(u"INSERT INTO T_WORKERSTUDY (F_AUTOID, F_DATE, F_WORKERID, F_CONTENT) VALUES "
             u"(9001, '2023-11-11', ?, '足疗手法')"_s,
             {w});
        exec(u"INSERT INTO T_HORTATIVE (F_AUTOID, F_DATETIME, F_WORKERID, F_REASON, F_SHOPID) "
             u"VALUES (9001, ?, ?, '全勤', '001')"_s,
             {at, w});
        exec(u"INSERT INTO T_EXPENSES (F_AUTOID, F_SHOPID, F_DATE, F_WORKERID, F_ISINCOME, "
             u"F_ISCOMPLETE, F_REMARK) VALUES (9001, '001', '2024-01-05', ?, 1, 0, '工服')"_s,
             {w});
        exec(u"INSERT INTO T_TALK (F_AUTOID, F_SHOPID, F_DATE, F_WORKERID, F_INTERVIEWEE, "
             u"F_ISCOMMIT, F_REMARK) VALUES (9001, '001', '2024-01-06', ?, '001-0001', 1, "
             u"'谈心')"_s,
             {w});
        // Only this worker's line: the demo's own lines are served by others.
        exec(u"DELETE FROM T_CONSUMEWORKER WHERE F_WORKERID = ?"_s, {w});
        // The served line needs a chain of four rows: TEST-W2 points to consumption TEST-C2, that
        // to bill TEST-B2, and the bill to checkout TEST-K1 through F_CHECKOUTID. With a link
        // missing it would no longer be a line of a checked-out bill.
        exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) VALUES ('TEST-K1', ?, '001')"_s,
             {at});
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_HANDBRANDID, F_DATETIME, F_AMOUNT, "
             u"F_MALEAMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD, F_CASHTYPE, F_IsContinuous, "
             u"F_CHECKOUTID) VALUES ('TEST-B2', '001', '00100004', ?, 1, 0, ?, 'admin', 0, 0, 0, "
             u"'TEST-K1')"_s,
             {at, store().driver().moneyValue(Currency())});
        // The amount is bound through moneyValue like the prices, so the driver decides how a
        // Currency is handed to the database.
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, F_AMOUNT, "
             u"F_PRICE, F_GATHERINGSUM, F_USERID) VALUES ('TEST-C2', 'TEST-B2', '0002', ?, ?, ?, "
             u"?, 'admin')"_s,
             {at, store().driver().moneyValue(Currency(1)), store().driver().moneyValue(Currency()),
              store().driver().moneyValue(Currency())});
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
             u"F_WORKERID, F_ISNAMED) VALUES ('TEST-W2', 'TEST-C2', 'TEST-B2', '01', ?, 0)"_s,
             {w});
    }
    void TearDown() override
    {
        // Cleared while dir still exists, since the function set in SetUp returns its path.
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gShopList.clear();
        gUserName.clear();
        gPopedomValue.clear();
        // The data modules go first, then the clock, and the pool last, the reverse of the order
        // in which SetUp made them.
        modules.reset();
        clock.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // Counts what the grid's model offers now, so a filter changes the result although the stored
    // rows stay the same.
    static int rows(TDataSetGrid* g) { return g->model()->rowCount(); }

    // Members are destroyed in reverse order of declaration, so server goes last and dir outlives
    // the modules that were given its path.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<ScopedFixedClock> clock;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    RecordingMessageBox boxes;
};

// From the worker list: five panels, expenses and talks after "刷新(&F)"; every kind once.
TEST_F(WorkerSelectAllWindowTest, EachRecordKindShowsOnceAndTheListOpensFivePanels)
{
    TWorkerSelectAllForm form;
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    // Choosing the worker by archive loads the five panels at once; the box then shows his number
    // 1002, not the archive.
    form.PresetArchive(u"001-0002"_s);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(form.edtWorkerID->text(), u"1002"_s);
    EXPECT_EQ(rows(form.grdWorkerLeave), 2);
    EXPECT_EQ(rows(form.grdWorkerRedeploy), 1);
    EXPECT_EQ(rows(form.grdWorkerStudy), 1);
    EXPECT_EQ(rows(form.grdHortative), 1);
    EXPECT_EQ(rows(form.grdConsume), 1);
    EXPECT_EQ(rows(form.grdExpenses), 0);
    EXPECT_EQ(rows(form.grdTalk), 0);
    // From 15 January 2023 to the fixed 10 March 2024 are 420 days; at 30.4375 days a month that
    // is 13.8, cut to 13.
    EXPECT_EQ(form.lblSeniority->text(), u"13"_s);

    form.RefreshClick();
    EXPECT_EQ(rows(form.grdExpenses), 1);
    EXPECT_EQ(rows(form.grdTalk), 1);
    const int income = form.grdExpenses->model()->columnOf(u"F_ISINCOME"_s);
    EXPECT_EQ(form.grdExpenses->model()->cellText(0, income), u"收入"_s);
    const int who = form.grdTalk->model()->columnOf(u"F_INTERVIEWEE"_s);
    // The row stores archive 001-0001 as F_INTERVIEWEE; the cell must show something else than the
    // raw archive.
    EXPECT_FALSE(form.grdTalk->model()->cellText(0, who).startsWith(u"001-"_s));

    // Only the leaves that count.
    form.chkFilterLeave->setChecked(true);
    // The tick alone narrows the grid, with no RefreshClick in between: only leave 9001 has
    // F_ISLEAVE = 1.
    EXPECT_EQ(rows(form.grdWorkerLeave), 1);
    form.pcHistory->setCurrentIndex(4);
    QApplication::processEvents();
    saveScreenshot(form, u"WorkerSelectAllForm"_s);

    // An unknown number: said, and the focus stays there.
    form.edtWorkerID->setText(u"8888"_s);
    form.WorkerNumberExit();
    EXPECT_EQ(boxes.lastText(), u"该工号不存在!"_s);

    // Each "更多" opens its whole list, owned by this window.
    QStringList opened;
    // The hook receives the dialog a button opens, so the test can check its owner and note its
    // title without a user closing it.
    form.RunMore = [&](QDialog& aList) {
        EXPECT_EQ(aList.parentWidget(), &form);
        opened << aList.windowTitle();
    };
    for (QPushButton* more :
         {form.btnMoreLeave, form.btnMoreRedeploy, form.btnMoreStudy, form.btnMoreHortative})
        more->click();
    // Titles are compared as a list, so they must come in the order of the clicks.
    EXPECT_EQ(opened, (QStringList{u"员工请假管理"_s, u"员工工作调动管理"_s, u"职员进修学习"_s,
                                   u"奖惩管理"_s}));
}

// Seniority by the shop's mode: to the end date, or to the end of the month before; leave
// days move the end back by whole days; no start of work is 0.
TEST_F(WorkerSelectAllWindowTest, SeniorityFollowsTheShopsModeAndLeave)
{
    TWorkerSelectAllLogic l;
    // The logic keeps the worker it finds; the SeniorityMonths calls take no worker and count for
    // this one.
    ASSERT_TRUE(l.FindByArchive(u"001-0002"_s));
    const QDateTime end(QDate(2024, 3, 10), QTime(0, 0));
    gShopWorkerQueueParameter.SycCalMode = 0;
    EXPECT_EQ(l.SeniorityMonths(end, nullptr), 13);
    // The end of February: 410 days.
    gShopWorkerQueueParameter.SycCalMode = 2;
    // Both dates are chosen so that the mode matters. To 20 March itself would be 430 days, or 14
    // months, but the end of February gives 13. To 20 February would be 401 days, or 13 months,
    // but 31 January gives 381 days and so 12.
    EXPECT_EQ(l.SeniorityMonths(QDateTime(QDate(2024, 3, 20), QTime(0, 0)), nullptr), 13);
    EXPECT_EQ(l.SeniorityMonths(QDateTime(QDate(2024, 2, 20), QTime(0, 0)), nullptr), 12);

    // 2.5 leave days move the end back three days: 15 February less three is a month short.
    gShopWorkerQueueParameter.SycCalMode = 0;
    gShopWorkerQueueParameter.SycIsUseLeaveDay = true;
    TClientDataSet leave;
    // The leave set is built by hand: empty the data, add the fields, create the data set, then
    // append a row. The row is keyed by the number 1002, not the archive, and its day field is
    // spelled F_DAYCONT, unlike the table's F_DAYCOUNT.
    leave.SetData(OleVariant());
    TFieldDef id;
    id.Name = u"F_WORKERID"_s;
    id.DataType = ftString;
    id.Size = 10;
    TFieldDef days;
    days.Name = u"F_DAYCONT"_s;
    days.DataType = ftCurrency;
    leave.AddField(id);
    leave.AddField(days);
    leave.CreateDataSet();
    leave.Append();
    leave.FieldByName(u"F_WORKERID")->SetAsString(u"1002"_s);
    leave.FieldByName(u"F_DAYCONT")->SetAsCurrency(Currency::fromString(u"2.5"));
    leave.Post();
    // The first day with 13 full months: 13 * 30.4375 = 395.6875, rounded up to 396 days, which is
    // 15 February 2024. Three days less leave 393, or 12.9 months, so the result falls to 12.
    const QDateTime edge(QDate(2023, 1, 15).addDays(qint64(std::ceil(13 * 30.4375))), QTime(0, 0));
    // A null leave set takes nothing off, even with SycIsUseLeaveDay switched on.
    EXPECT_EQ(l.SeniorityMonths(edge, nullptr), 13);
    EXPECT_EQ(l.SeniorityMonths(edge, &leave), 12);

    exec(u"UPDATE T_WORKER SET F_STARTWORKINGDATE = NULL WHERE F_ARCHIVESID = '001-0002'"_s);
    // The worker is looked up again so that the logic sees the start date just set to NULL. The
    // leave set is passed as well, and the result must still be 0, not a negative number.
    ASSERT_TRUE(l.FindByArchive(u"001-0002"_s));
    EXPECT_EQ(l.SeniorityMonths(end, &leave), 0);
}

} // namespace worker_select_all_window_test
