/*
 * Checks the management reports against an evening's business written straight into the server's
 * store. A test usually logs in, asks BusinessDayWindow for the current day's bounds, seeds rows
 * at fixed offsets from its start, switches the station to a user with chosen rights and then
 * reads the report through its form, its rule class or the menu dispatcher. Expected figures are
 * worked out from the seeded rows or read back from the same tables. Many seeded ids start with E6
 * so that queries can pick them out, and the station's user and rights are globals that the tests
 * change.
 */
#include "EveningDesk.h"

#include "CheckoutTicketDetailFrm.h"
#include "ClientMonthSettlementReportFrm.h"
#include "ClockAnalysisFrm.h"
#include "EntryStatisticFrm.h"
#include "GoodsSaleReportFrm.h"
#include "MainCommandDispatcher.h"
#include "RoomReportFrm.h"
#include "SampleReportForm.h"

#include "AnalysisChartLogic.h"
#include "CheckOutAnalysisFrm.h"
#include "ConsumeDetailReportFrm.h"
#include "ConsumeWorkerReportFrm.h"
#include "EverySingleDayFrm.h"
#include "ReportForms.h"
#include "WorkerConsumeDetailFrm.h"
#include "WorkerDeductDetailFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ClientReportRule.h"
#include "DateTime.h"
#include "KivDeskRoutines.h"
#include "ParameterRecord.h"
#include "WorkerReportRule.h"
#include "proxies/UserRuleClient.h"
#include "store/Store.h"
#include "store/UserPassword.h"

#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMap>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningReportsSteps {

// The helpers write fixed amounts that the tests repeat as literals, so a changed figure here has
// to be followed there: the bill comes to 232.00, and the clocks to 400.00 of performance and
// 114.00 of commission.
class EveningReports : public EveningDesk
{
protected:
    // The evening's business in shop 001: a checked-out bill of two lines, 98.00 and 134.00,
    // a minute into the current business day.
    QString billOfTheDay(const QString& aDayStart)
    {
        Store& store = server->server().store();
        const auto first = [&](const QString& sql) { return text(sql); };
        const QString room = first(u"SELECT MIN(F_ID) FROM T_ROOM WHERE F_SHOPID = '001'"_s);
        const QString goods = first(u"SELECT MIN(F_ID) FROM T_GOODS"_s);
        // aDayStart has to match this pattern, as the start given by BusinessDayWindow does; any
        // other text gives an invalid time, and the rows would not fall in the business day.
        const QDateTime at = QDateTime::fromString(aDayStart, u"yyyy-MM-dd HH:mm:ss"_s).addSecs(60);
        const auto money = [&store](qint64 yuan) {
            return store.driver().moneyValue(Currency(yuan));
        };
        // The bill names its checkout E60K1 before that row exists; the checkout inserted below
        // names E60R1 in return, so the two ids must be kept in step.
        store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                   u"F_USERID, F_CHECKOUTID) VALUES ('E60R1', '001', ?, ?, 1, 'admin', 'E60K1')"_s,
                   {room, at});
        int n = 0;
        // n is raised before use, so the lines become E60C1 with 98 and E60C2 with 134. The
        // quantity is 1, which makes price, receivable and received sums equal.
        for (const qint64 sum : {98, 134}) {
            const QString line = u"E60C%1"_s.arg(++n);
            store.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, "
                       u"F_RECEIVABLESUM, F_GATHERINGSUM, F_USERID, F_ENTERDATETIME, "
                       u"F_STARTDATETIME, F_STATE) VALUES (?, 'E60R1', ?, ?, ?, ?, ?, 'admin', ?, "
                       u"?, '正常')"_s,
                       {line, goods, money(sum), money(1), money(sum), money(sum), at, at});
        }
        // The 232 is the sum of the two lines, 98 + 134, written out by hand. The checkout falls
        // 600 seconds after the bill, eleven minutes into the business day.
        store.exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_CONSUME, F_GATHERING, "
                   u"F_GATHERINGSUM, F_RECEIVEID, F_ROOMID, F_TYPE, F_USERID) VALUES ('E60K1', "
                   u"'001', ?, ?, ?, ?, 'E60R1', ?, '现金', 'admin')"_s,
                   {at.addSecs(600), money(232), money(232), money(232), room});
        return u"E60K1"_s;
    }

    // The evening's clocks in shop 001, a few minutes into the business day, each line's
    // bill checked out: 1001 twice in turn on a foot bath (98.00 and 30.00 each), 1002 asked
    // for on a massage (168.00, 50.40), 1003 selling two teas (36.00, 3.60).
    void clocksOfTheDay(const QString& aDayStart)
    {
        Store& store = server->server().store();
        const QDateTime at = QDateTime::fromString(aDayStart, u"yyyy-MM-dd HH:mm:ss"_s);
        const auto money = [&store](const char16_t* text) {
            return store.driver().moneyValue(Currency::fromString(QStringView(text)));
        };
        // worker is the archive number, such as 001-0001, while several reports show the same
        // technician by the shorter F_ID 1001. performance is the amount for the whole line: the
        // two teas bring 36 together.
        struct Clock
        {
            const char16_t *goods, *worker;
            int amount, named;
            const char16_t *performance, *commission;
        };
        const Clock clocks[] = {{u"0001", u"001-0001", 1, 0, u"98", u"30"},
                                {u"0001", u"001-0001", 1, 0, u"98", u"30"},
                                {u"0003", u"001-0002", 1, 1, u"168", u"50.40"},
                                {u"0017", u"001-0003", 2, 0, u"36", u"3.60"}};
        int n = 0;
        for (const Clock& c : clocks) {
            // Each row gives one bill with derived ids: the third becomes bill E61R3, its line
            // E61R3C and its technician row E61R3W, 900 seconds into the day. Queries in the tests
            // rely on the E61 prefix.
            const QString bill = u"E61R%1"_s.arg(++n);
            const QDateTime when = at.addSecs(300 * n);
            // F_CHECKOUTID gets the bill id plus K, but no T_CHECKOUT row is written here. These
            // bills are therefore marked as settled while adding nothing to sums taken from
            // T_CHECKOUT.
            store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_AMOUNT, F_USERID, "
                       u"F_CHECKOUTID) VALUES (?, '001', ?, 1, 'admin', ?)"_s,
                       {bill, when, QString(bill + u"K"_s)});
            store.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, "
                       u"F_RECEIVABLESUM, F_GATHERINGSUM, F_USERID, F_ENTERDATETIME, "
                       u"F_STARTDATETIME, F_STATE) VALUES (?, ?, ?, ?, ?, ?, ?, 'admin', ?, ?, "
                       u"'正常')"_s,
                       {QString(bill + u"C"_s), bill, QString::fromUtf16(c.goods),
                        money(c.performance), store.driver().moneyValue(Currency(c.amount)),
                        money(c.performance), money(c.performance), when, when});
            // The technician's share sits in its own table: F_MONEY is the performance, F_DEDUCT
            // the commission, and F_ISNAMED separates a guest's request from work given in turn.
            store.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                       u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_MONEY, F_DEDUCT) VALUES (?, ?, ?, "
                       u"'01', ?, ?, ?, ?)"_s,
                       {QString(bill + u"W"_s), QString(bill + u"C"_s), bill,
                        QString::fromUtf16(c.worker), c.named, money(c.performance),
                        money(c.commission)});
        }
    }

    // The station goes on as the shop's manager, who holds rights 60, 109, 23, 18 (every
    // user's lines) and 63 alone.
    void managerTakesOver()
    {
        // Rights are one character each in a 400 character string, and right n sits at index n -
        // 1, so right 60 is set at index 59. Whatever is not listed stays 0, which the checks on
        // the masked mobile and the hidden wage rely on.
        QString rights(400, u'0');
        for (int right : {60, 109, 23, 18, 63})
            rights[right - 1] = u'6';
        server->server().store().exec(
            u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
            u"F_SHOPID) VALUES ('manager', ?, ?, 0, '001')"_s,
            {hashUserPassword(u"manager-pw"_s), rights});
        QString message, popedom, shop;
        // The login returns the rights through popedom. A failed ASSERT leaves only this helper,
        // so the globals below are then not switched and the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(TUserRuleClient().Login(u"manager"_s, u"manager-pw"_s, message, popedom, shop))
            << message.toStdString();
        gUserName = u"manager"_s;
        gPopedomValue = popedom;
    }
};

} // namespace EveningReportsSteps

using EveningReportsSteps::EveningReports;

// After the cashier's evening the manager opens a report: it stands on the evening's business
// day for the station's shop, and its background load shows the day's bill to the cent.
TEST_F(EveningReports, TheManagersReportOpensOnTheEveningsBusinessDay)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    // The window comes from the station's own start and end times, the ones the report is expected
    // to use, so both ends can be compared as plain strings further down.
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    const QString bill = billOfTheDay(from);
    managerTakesOver();

    TSampleReportForm report;
    report.resize(1366, 768);
    report.show();
    EXPECT_EQ(report.StartDate(), from);
    EXPECT_EQ(report.EndDate(), to);
    EXPECT_TRUE(report.dbdtehStart->isEnabled());
    EXPECT_TRUE(report.cxccbShop->isEnabled());
    EXPECT_EQ(report.cbYestDateTime->count(), 3);
    EXPECT_EQ(report.ShopID(), u"'001'"_s);
    // IsLoading alone would also be false before the load has begun, so a finished load is asked
    // for as well.
    ASSERT_TRUE(waitFor([&] { return report.Loaded > 0 && !report.IsLoading(); }));
    TDataSetModel& rows = *report.cxgrdConsume->model();
    // One row per consumed line, not per bill: both lines of E60K1 are listed, and the footer adds
    // them to 98 + 134 = 232.00.
    ASSERT_EQ(rows.rowCount(), 2) << report.lblStatus->text().toStdString();
    EXPECT_EQ(rows.cellText(0, rows.columnOf(u"F_CHECKOUTID"_s)), bill);
    EXPECT_EQ(rows.footerText(rows.columnOf(u"F_GATHERINGSUM"_s)), u"232.00"_s);
    EXPECT_FALSE(report.lblStatus->isVisible());
    shot(report, u"60-ReportFrame-evening"_s);
}

// At the end of the evening the manager sums up the technicians' day: each one's clocks in
// turn, asked for and sold, with his commissions, are his evening's lines to the cent.
TEST_F(EveningReports, TheManagersTechnicianTotalsAreTheEveningsClocks)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    clocksOfTheDay(from);
    managerTakesOver();

    TClientDataSet totals;
    // The rule fills the dataset passed to it, with no form in between. The shop goes in as quoted
    // text, the same shape that ShopID() returns in the test above.
    TWorkerReportRule::GetWorkerSaleTotal(
        false, false, from, to, gSystemParameter.BusinessStartTime,
        gSystemParameter.BusinessEndTime, u"'001'"_s, {}, totals, {}, true, true);
    QStringList rows;
    for (totals.First(); !totals.Eof(); totals.Next()) {
        QStringList cells;
        // The order of these names fixes the order of the cells in the expected strings. A null
        // becomes a dash, so a technician without work of a kind is told apart from one whose sum
        // is 0.
        for (const QString& f :
             {u"F_WORKERID"_s, u"F_SERVETIMES"_s, u"f_NOserverMONEY"_s, u"F_SERVEDEDUCT"_s,
              u"F_SERVENAMETIMES"_s, u"f_serverMONEY"_s, u"F_SERVENAMEDEDUCT"_s, u"f_GoodAmount"_s,
              u"f_GoodMONEY"_s, u"f_GoodDeduct"_s, u"F_TotalDUCT"_s})
            cells << (totals.FieldByName(f)->IsNull() ? u"-"_s : totals.FieldByName(f)->AsString());
        rows << cells.join(u'|');
    }
    // Worker 1001 has two rounds in turn: 98 + 98 = 196 and 30 + 30 = 60. The named massage fills
    // only the middle group for 1002, the teas only the last for 1003, and the final cell is the
    // commission over the three groups.
    EXPECT_EQ(rows,
              (QStringList{u"1001|2|196|60|-|-|-|-|-|-|60"_s, u"1002|-|-|-|1|168|50.4|-|-|-|50.4"_s,
                           u"1003|-|-|-|-|-|-|2|36|3.6|3.6"_s}));
    // What the report shows is what the evening's lines hold.
    Currency shown;
    // First is needed again because the loop above left the cursor at the end. The total is 60 +
    // 50.4 + 3.6 = 114, compared both with the stored rows and with the literal.
    for (totals.First(); !totals.Eof(); totals.Next())
        shown += totals.FieldByName(u"F_TotalDUCT"_s)->AsCurrency();
    EXPECT_EQ(shown, money(u"SELECT SUM(F_DEDUCT) FROM T_CONSUMEWORKER WHERE F_ID LIKE 'E61%'"_s));
    EXPECT_EQ(shown, Currency::fromString(u"114"));
    EXPECT_EQ(totals.FieldByName(u"F_TotalDUCT"_s)->DisplayLabel(), u"总提成"_s);
}

// The manager looks at the evening's member visits ("会员来访分析报表"): the member who came
// twice and recharged once has one row with his two bills' sums and his recharge; his mobile
// is masked, as the manager lacks right 91; the day's member lines list both bills and the
// recharge.
TEST_F(EveningReports, TheManagersMemberVisitsAreTheEveningsMemberBills)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    Store& store = server->server().store();
    const QString member = text(u"SELECT MIN(F_ID) FROM T_CLIENT WHERE F_SHOPID = '001'"_s);
    const QDateTime at = QDateTime::fromString(from, u"yyyy-MM-dd HH:mm:ss"_s).addSecs(300);
    const auto m = [&store](qint64 yuan) { return store.driver().moneyValue(Currency(yuan)); };
    int n = 0;
    // With 168 the checkout E62K1 has a consumption of 178, a rebate of 10 and a remaining balance
    // of 832; with 98, E62K2 has 108, 10 and 902. They are set 600 and 1200 seconds after the
    // recharge.
    for (const qint64 sum : {168, 98}) {
        const QString id = u"E62K%1"_s.arg(++n);
        store.exec(
            u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_CONSUME, F_GATHERING, "
            u"F_GATHERINGSUM, F_REBATEMONEY, F_CLIENTCANCOSTMONEY, F_TYPE, F_USERID, "
            u"F_CLIENTID) VALUES (?, '001', ?, ?, ?, ?, ?, ?, '储值卡', 'admin', ?)"_s,
            {id, at.addSecs(600 * n), m(sum + 10), m(sum), m(sum), m(10), m(1000 - sum), member});
        store.exec(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) "
                   u"VALUES (?, ?, '储值卡', ?)"_s,
                   {QString(id + u"-1"_s), id, m(sum)});
    }
    // The recharge costs 500 and credits 600, and its row states a balance of 1600. It is dated
    // before both checkouts, which puts it first in the day's lines below.
    store.exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_SHOPID, F_DATETIME, "
               u"F_MONEY, F_CANCOSTMONEY, F_CLIENTCANCOSTMONEY, F_TYPE, F_USERID, F_DEDUCT, "
               u"F_NOTCANCOSTMONEY, F_CARDMONEY, F_CARDCANCOSTMONEY) VALUES (96201, 'E62S1', ?, "
               u"'001', ?, ?, ?, ?, '现金', 'admin', ?, ?, ?, ?)"_s,
               {member, at, m(500), m(600), m(1600), m(0), m(0), m(0), m(0)});
    managerTakesOver();

    TClientDataSet visits;
    TClientReportRule::GetClientCallIn(from, to, u"'001'"_s, {}, visits);
    ASSERT_EQ(visits.RecordCount(), 1);
    QStringList cells;
    for (const QString& f :
         {u"F_CLIENTID"_s, u"F_MOVETEL"_s, u"F_COUNT"_s, u"F_ConsumptionDays"_s, u"F_PinLv"_s,
          u"F_AVGMoney"_s, u"F_SUMCONSUME"_s, u"F_SUMREBATEMONEY"_s, u"F_SUMGATHERING"_s,
          u"F_SUPPLEMENTTOTALTIME"_s, u"F_SUPPLEMENTTOTALMONEY"_s})
        cells << visits.FieldByName(f)->AsString();
    // Traced from the rows: 2 visits on 1 day, consumption 178 + 108 = 286 and so 143 a visit,
    // rebates 10 + 10 = 20, received 168 + 98 = 266, and one recharge of 500. The average is taken
    // on consumption before the rebate; on the received sum it would be 133.
    EXPECT_EQ(cells.join(u'|'), QString(member + u"|*********|2|1|0|143|286|20|266|1|500"_s));
    EXPECT_EQ(visits.FieldByName(u"F_PinLv"_s)->DisplayLabel(), u"消费频率"_s);

    TClientDataSet lines;
    TClientReportRule::GetClientOnDayConsume(from, to, {}, u"'001'"_s, lines);
    QStringList shown;
    // The last figure is the balance stored with each row, not a running total, so it reads 1600,
    // 832 and 902 in time order.
    for (lines.First(); !lines.Eof(); lines.Next())
        shown << QString(lines.FieldByName(u"f_checktype"_s)->AsString() + u' ' +
                         lines.FieldByName(u"f_money"_s)->AsString() + u' ' +
                         lines.FieldByName(u"F_CLIENTCANCOSTMONEY"_s)->AsString());
    EXPECT_EQ(shown, (QStringList{u"充值 500 1600"_s, u"消费 168 832"_s, u"消费 98 902"_s}));
}

// The manager checks the evening's technicians item by item and sees the evening's clocks by
// the hour: each technician's clocks, performance and commission are his lines', his item's
// lines are the item's, and the hours' named, added and rotation clocks are the evening's.
TEST_F(EveningReports, TheManagerChecksTheTechniciansItemsAndTheClocksByTheHour)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    clocksOfTheDay(from);
    managerTakesOver();

    TWorkerConsumeDetailForm check;
    check.resize(1366, 768);
    check.show();
    EXPECT_EQ(check.StartDate(), from);
    EXPECT_EQ(check.EndDate(), to);
    QStringList technicians;
    for (check.cdsWorkers.First(); !check.cdsWorkers.Eof(); check.cdsWorkers.Next()) {
        QStringList cells;
        for (const QStringView f : {u"F_ID", u"F_NAME", u"F_Amount", u"F_Money", u"F_Deduct"})
            cells << check.cdsWorkers.FieldByName(f)->AsString();
        technicians << cells.join(u'|');
    }
    const auto name = [&](const char16_t* aArchive) {
        return text(u"SELECT F_NAME FROM T_WORKER WHERE F_ARCHIVESID = ?"_s,
                    {QString::fromUtf16(aArchive)});
    };
    EXPECT_EQ(technicians, (QStringList{u"1001|"_s + name(u"001-0001") + u"|2|196|60"_s,
                                        u"1002|"_s + name(u"001-0002") + u"|1|168|50.4"_s,
                                        u"1003|"_s + name(u"001-0003") + u"|2|36|3.6"_s}));
    // The first technician's foot baths: one item, its two lines in turn.
    ASSERT_EQ(check.cdsGoods.RecordCount(), 1);
    // The loop above ran the worker cursor to the end, yet the lower levels still hold the first
    // technician: moving the cursor alone does not reload them.
    EXPECT_EQ(check.cdsGoods.FieldByName(u"F_GOODSID")->AsString(), u"0001"_s);
    ASSERT_EQ(check.cdsGoodsDetail.RecordCount(), 2);
    TDataSetModel& lines = *check.dbtvGoodsDetail->model();
    EXPECT_EQ(lines.footerText(lines.columnOf(u"F_NAME"_s)), u"合计:2"_s);
    EXPECT_EQ(lines.footerText(lines.columnOf(u"F_MONEY"_s)), u"196.00"_s);
    EXPECT_EQ(lines.cellText(0, lines.columnOf(u"F_ISNAMED"_s)), QString());
    // The technician asked for: his massage, marked as named.
    ASSERT_TRUE(check.cdsWorkers.Locate(u"F_ID"_s, OleVariant(u"1002"_s)));
    // Locate only moves the cursor, so the levels under the technician are loaded explicitly;
    // without this the detail would still be that of 1001.
    check.LoadLevel(1);
    ASSERT_EQ(check.cdsGoodsDetail.RecordCount(), 1);
    EXPECT_EQ(lines.cellText(0, lines.columnOf(u"F_ISNAMED"_s)), u"√"_s);
    EXPECT_EQ(lines.cellText(0, lines.columnOf(u"F_DEDUCT"_s)), u"50.40"_s);
    shot(check, u"61-WorkerConsumeDetail-evening"_s);

    TClockAnalysisForm hours;
    hours.resize(1366, 768);
    hours.show();
    ASSERT_TRUE(waitFor([&] { return hours.cdsMain.Active() && !hours.IsLoading(); }));
    EXPECT_LE(hours.Sent.Start, from);
    EXPECT_EQ(hours.Sent.End, to);
    // The counters are kept apart and then added: 1 named, 0 added and 3 in rotation make the 4
    // technician rows. The two teas are one row with quantity 2 and count once, so rows are
    // counted here and not quantities.
    qint64 named = 0, added = 0, paid = 0;
    for (hours.cdsMain.First(); !hours.cdsMain.Eof(); hours.cdsMain.Next()) {
        named += hours.cdsMain.FieldByName(u"F_NamedCount")->AsInteger();
        added += hours.cdsMain.FieldByName(u"F_AddCount")->AsInteger();
        paid += hours.cdsMain.FieldByName(u"F_PaidCount")->AsInteger();
    }
    EXPECT_EQ(named, 1);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(named + added + paid,
              text(u"SELECT COUNT(*) FROM T_CONSUMEWORKER WHERE F_ID LIKE 'E61%'"_s).toLongLong());
    TDataSetModel& hourRows = *hours.cxGridMainDBTableView1->model();
    EXPECT_EQ(hourRows.footerText(hourRows.columnOf(u"F_PaidCount"_s)), u"3"_s);
    shot(hours, u"62-ClockAnalysis-evening"_s);
}

// The manager ranks the evening's sales in "产品销售汇总报表" and lists the coupons the
// evening's bill took in "消费券使用明细", both from the menu: each item's quantity and what
// was received for it are its lines', the received total is the evening's checkout, and the
// coupons are the two used at it, the group-buy one marked.
TEST_F(EveningReports, TheManagerRanksTheEveningsSalesAndListsItsCoupons)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    const QString bill = billOfTheDay(from);
    const QString goods = text(u"SELECT MIN(F_ID) FROM T_GOODS"_s);
    Store& store = server->server().store();
    const QDateTime at = QDateTime::fromString(from, u"yyyy-MM-dd HH:mm:ss"_s).addSecs(900);
    // The two coupons are existing T_TICKET rows turned into used ones, not new inserts. The last
    // value of each entry goes to F_IsECoupon, so of the two only 8800002 is flagged.
    for (const auto& [id, checkout, groupBuy] :
         {std::tuple{u"8800001"_s, bill, 0}, {u"8800002"_s, bill, 1}})
        store.exec(
            u"UPDATE T_TICKET SET F_STATE = 1, F_CHECKOUTID = ?, F_CHECKOUTSHOPID = '001', "
            u"F_CHECKOUTTIME = ?, F_CHECKOUTUSER = 'admin', F_IsECoupon = ? WHERE F_ID = ?"_s,
            {checkout, at, groupBuy, id});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    // Both answers are in place before either menu command runs, as the commands open the windows
    // that they wait for.
    answer(
        {u"GoodsSaleReporTForm"_s, u"63-GoodsSaleStat-evening"_s, [&](QWidget& aWindow) {
             auto* w = qobject_cast<TGoodsSaleReporTForm*>(&aWindow);
             ASSERT_NE(w, nullptr);
             // The form loads once by itself; the search with the box cleared starts another load,
             // so there is a wait after each.
             ASSERT_TRUE(waitFor([w] { return !w->IsLoading(); }));
             // The settled sales alone: the desk's open bills are the cashier's still.
             w->cbShowAllNoCheckout->setChecked(false);
             QTest::mouseClick(w->bbtnSearch, Qt::LeftButton);
             ASSERT_TRUE(waitFor([w] { return !w->IsLoading(); }));
             QApplication::processEvents();
             EXPECT_EQ(w->windowTitle(), u"产品消费排行榜"_s);
             TDataSetModel& rows = *w->cxgrdStat->model();
             QStringList shown;
             // Row order is not part of the check, so the rows are sorted as text. That puts
             // 134.00 before 98.00, since 1 sorts ahead of 9.
             for (int r = 0; r < rows.rowCount(); ++r)
                 shown << QString(rows.cellText(r, rows.columnOf(u"F_GOODSID"_s)) + u' ' +
                                  rows.cellText(r, rows.columnOf(u"F_AMOUNT"_s)) + u' ' +
                                  rows.cellText(r, rows.columnOf(u"F_GATHERINGSUM"_s)));
             shown.sort();
             // One row per price of the item, as the default option ranks them.
             EXPECT_EQ(shown, (QStringList{QString(goods + u" 1.00 134.00"_s),
                                           QString(goods + u" 1.00 98.00"_s)}))
                 << shown.join(u'|').toStdString() << w->lblStatus->text().toStdString();
             // The footer is held against the checkout row, not the lines, which ties the item
             // totals of 98 and 134 to the 232 that was settled.
             EXPECT_EQ(
                 rows.footerText(rows.columnOf(u"F_GATHERINGSUM"_s)),
                 money(u"SELECT F_GATHERING FROM T_CHECKOUT WHERE F_ID = ?"_s, {bill}).toString(2));
             shot(aWindow, u"63-GoodsSaleStat-evening"_s);
             aWindow.close();
         }});
    answer({u"CheckoutTicketDetailForm"_s, u"64-CheckoutTicketDetail-evening"_s,
            [&](QWidget& aWindow) {
                auto* w = qobject_cast<TCheckoutTicketDetailForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                TDataSetModel& rows = *w->cxgrdCheckTicket->model();
                ASSERT_EQ(rows.rowCount(), 2) << w->lblStatus->text().toStdString();
                // Three footers, three ways of adding up: a count of coupons, the sum of the
                // group-buy flags 0 + 1 = 1, and the sum of the coupon amounts, which come from
                // the ticket rows as they stood.
                EXPECT_EQ(rows.footerText(rows.columnOf(u"F_SNID"_s)), u"数量:2"_s);
                EXPECT_EQ(rows.footerText(rows.columnOf(u"F_IsECoupon"_s)), u"1"_s);
                EXPECT_EQ(rows.footerText(rows.columnOf(u"F_MONEY"_s)), u"100.00"_s);
                QStringList bills;
                for (int r = 0; r < rows.rowCount(); ++r)
                    bills << rows.cellText(r, rows.columnOf(u"F_CHECKOUTID"_s));
                bills.sort();
                EXPECT_EQ(bills, (QStringList{bill, bill}));
                shot(aWindow, u"64-CheckoutTicketDetail-evening"_s);
                aWindow.close();
            }});
    menu.Run(u"mmiGoodsConsumeStatClick"_s, u"产品销售汇总报表"_s);
    menu.Run(u"pmiCheckoutTicketBrowseFrmClick"_s, u"消费券使用明细"_s);
    EXPECT_TRUE(answered());
}

// The floor manager lists the evening line by line: the performance flow has one row per
// technician line, adding up to the technicians' day, and the consumption detail's received
// total is what the evening's checkouts took.
TEST_F(EveningReports, TheFloorManagersFlowAndDetailAreTheEveningsLines)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    // Clocks and bill complement each other here. The bill has no technician rows, so the flow
    // lists 4 rows; the clocks have no checkout rows, so the detail's received total stays at 232
    // instead of 632.
    clocksOfTheDay(from);
    billOfTheDay(from);
    // The floor manager: the flow (140), the detail (61), every user's lines (18), the
    // business figures (108), the period (109) and the shops (23).
    QString rights(400, u'0');
    for (int right : {140, 61, 18, 108, 109, 23})
        rights[right - 1] = u'6';
    server->server().store().exec(
        u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
        u"F_SHOPID) VALUES ('floor', ?, ?, 0, '001')"_s,
        {hashUserPassword(u"floor-pw"_s), rights});
    QString message, popedom, shop;
    ASSERT_TRUE(TUserRuleClient().Login(u"floor"_s, u"floor-pw"_s, message, popedom, shop))
        << message.toStdString();
    gUserName = u"floor"_s;
    gPopedomValue = popedom;

    TConsumeWorkerReporTForm flow;
    flow.resize(1366, 768);
    flow.show();
    EXPECT_EQ(flow.dbdtehStart->Text(), from);
    ASSERT_TRUE(waitFor([&] { return flow.cdsVConsumeWorker.Active() && !flow.IsLoading(); }));
    TDataSetModel& lines = *flow.cxgdbbtvMain->model();
    ASSERT_EQ(lines.rowCount(), 4) << flow.lblStatus->text().toStdString();
    // 98 + 98 + 168 + 36 = 400 for the performance, and 30 + 30 + 50.40 + 3.60 = 114 for the
    // commission; the label is part of the footer text.
    EXPECT_EQ(lines.footerText(lines.columnOf(u"F_MONEY"_s)), u"业绩:400.00"_s);
    EXPECT_EQ(lines.footerText(lines.columnOf(u"F_DEDUCT"_s)), u"提成:114.00"_s);
    shot(flow, u"61-ConsumeWorkerReporTForm-evening"_s);

    TConsumeDetailReporTForm detail;
    detail.resize(1366, 768);
    detail.show();
    ASSERT_TRUE(waitFor([&] { return detail.cdsConsume.Active() && !detail.IsLoading(); }));
    TDataSetModel& consumed = *detail.cxgdbbtvMain->model();
    // The pattern E6% takes in the checkout E60K1. The next check repeats the figure as a literal,
    // so the two sides cannot agree on a wrong or empty sum.
    EXPECT_EQ(consumed.footerText(consumed.columnOf(u"F_GATHERINGSUM"_s)),
              money(u"SELECT SUM(F_GATHERINGSUM) FROM T_CHECKOUT WHERE F_SHOPID = '001' AND "
                    u"F_ID LIKE 'E6%'"_s)
                  .toString(2));
    EXPECT_EQ(consumed.footerText(consumed.columnOf(u"F_GATHERINGSUM"_s)), u"232.00"_s);
    shot(detail, u"62-ConsumeDetailReporTForm-evening"_s);
}

// After the evening the manager opens "每周收入对比图": the bar of the evening's day is the
// day's consumption in the shop, in the server's unit, as the checkouts hold it.
TEST_F(EveningReports, TheWeeklyIncomeChartShowsTheEveningsTakings)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    billOfTheDay(from);
    managerTakesOver();

    // The menu's row opens the chart with its analysis; what it showed is kept to look at.
    RegisterReportForms();
    // What the chart shows is copied into these locals while the window exists, because the checks
    // run after the menu command has returned.
    QList<TChartSeries> shown;
    QString title;
    // The runner stands in for modal execution: it shows the chart, copies its series and title
    // and returns 0 at once, so Run does not wait for a user. Any other window is passed by, which
    // leaves the series empty and fails the size check below.
    TMainCommandDispatcher::SetModalRunner([&](QWidget& aWindow) {
        auto* chart = qobject_cast<TCheckOutAnalysisForm*>(&aWindow);
        if (!chart)
            return 0;
        chart->resize(1366, 768);
        chart->show();
        shown = chart->dbchtPart->Series();
        title = chart->windowTitle();
        shot(*chart, u"61-CheckOutAnalysis-evening"_s);
        return 0;
    });
    // The runner is static and refers to locals, so the guard clears it on every way out, a failed
    // ASSERT included. Being declared after them, it is destroyed before they are.
    const auto runner = qScopeGuard([] { TMainCommandDispatcher::SetModalRunner({}); });
    TMainCommandDispatcher(nullptr).Run(u"mmiCheckOutAnalysisWeekClick"_s, u"每周收入对比图"_s);
    EXPECT_EQ(title, u"营业收入分析---每周七天对比图"_s);
    ASSERT_EQ(shown.size(), 2) << boxes.lastText().toStdString();
    Store& store = server->server().store();
    // The date is taken from the stored checkout, through the driver's conversion, because the
    // business day's start and the checkout can fall on different calendar days near midnight.
    QSqlQuery q = store.exec(u"SELECT F_DATETIME FROM T_CHECKOUT WHERE F_ID = 'E60K1'"_s, {});
    ASSERT_TRUE(q.next());
    const QDate evening = storeRead(store.driver(), q.value(0), CatalogueFieldType::DateTime)
                              .toDateTime()
                              .toDateTime()
                              .date();
    // The day's own checkouts in the shop, read as the store holds them.
    Currency takings;
    QSqlQuery sums =
        store.exec(u"SELECT F_DATETIME, F_CONSUME FROM T_CHECKOUT WHERE F_SHOPID = '001'"_s, {});
    // Dates are compared after conversion, not in SQL, since their stored form belongs to the
    // driver. Other checkouts of the shop on that day count too, so the sum is at least 232 and
    // not necessarily equal to it.
    while (sums.next()) {
        const QDate on = storeRead(store.driver(), sums.value(0), CatalogueFieldType::DateTime)
                             .toDateTime()
                             .toDateTime()
                             .date();
        if (on == evening)
            takings +=
                storeRead(store.driver(), sums.value(1), CatalogueFieldType::Decimal).toCurrency();
    }
    EXPECT_GE(takings, Currency(232));
    // Shortly after midnight on the first day of a week the evening can belong to the week before.
    // Series 0 holds the current week and series 1 the previous one, so the date decides which is
    // read.
    const bool thisWeek = evening >= TAnalysisChartLogic::WeekOf(Clock::currentDate()).Start;
    const TChartSeries& bars = shown[thisWeek ? 0 : 1];
    ASSERT_EQ(bars.Points.size(), 7);
    // Points start with Sunday. Qt numbers Monday as 1 and Sunday as 7, so the remainder by 7
    // gives 3 for a Wednesday and 0 for a Sunday.
    EXPECT_EQ(bars.Points[evening.dayOfWeek() % 7].Value, takings);
}

// After the evening the manager looks at the rooms: "房间使用率统计" counts the evening's bill
// in its room, and "房间清扫明细" shows the cleaning of that room after it with its minutes.
TEST_F(EveningReports, TheManagerSeesTheEveningsRoomsAndCleanings)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    billOfTheDay(from);
    // This is the query billOfTheDay uses, so it returns the room of the bill E60R1 that the
    // cleaning refers to.
    const QString room = text(u"SELECT MIN(F_ID) FROM T_ROOM WHERE F_SHOPID = '001'"_s);
    const QDateTime cleaned = QDateTime::fromString(from, u"yyyy-MM-dd HH:mm:ss"_s).addSecs(900);
    server->server().store().exec(
        u"INSERT INTO T_DEPURATE (F_ID, F_DATETIME, F_ROOMID, F_SHOPID, F_STARTTIME, F_ENDTIME, "
        u"F_WORKERID, F_RECEIVEIDS, F_RECEIVEAMOUNT) VALUES ('E62D1', ?, ?, '001', ?, ?, "
        u"'001-0001', 'E60R1', 1)"_s,
        {cleaned, room, cleaned, cleaned.addSecs(90)});
    managerTakesOver();

    TRoomUsageReporTForm usage;
    usage.resize(1366, 768);
    usage.show();
    ASSERT_TRUE(usage.cdsRoomUsage.Active());
    ASSERT_TRUE(usage.cdsRoomUsage.Locate(u"F_ROOMID"_s, OleVariant(room)));
    EXPECT_EQ(usage.cdsRoomUsage.FieldByName(u"F_Count")->AsInteger(), 1);
    EXPECT_EQ(usage.cdsRoomUsage.FieldByName(u"F_Amount")->AsInteger(), 1);
    EXPECT_EQ(usage.cdsRoomUsage.FieldByName(u"F_SHOPID")->AsString(), u"001"_s);
    shot(usage, u"62-RoomUsage-evening"_s);

    TDepurateReporTForm cleanings;
    cleanings.resize(1366, 768);
    cleanings.show();
    ASSERT_TRUE(waitFor([&] { return !cleanings.IsLoading() && cleanings.cdsDepurate.Active(); }));
    ASSERT_EQ(cleanings.cdsDepurate.RecordCount(), 1) << cleanings.lblStatus->text().toStdString();
    EXPECT_EQ(cleanings.cdsDepurate.FieldByName(u"F_ID")->AsString(), u"E62D1"_s);
    // 90 seconds are 1.50 minutes, so the duration keeps fractions and is not cut to whole
    // minutes.
    EXPECT_EQ(cleanings.cdsDepurate.FieldByName(u"F_MINUTE")->AsCurrency().toString(2), u"1.50"_s);
    EXPECT_EQ(cleanings.cdsDepurate.FieldByName(u"F_RECEIVEIDS")->AsString(), u"E60R1"_s);
    shot(cleanings, u"62-Depurate-evening"_s);
}

// After the evening, in which a member of shop 001 recharged 100 at the desk, the owner opens
// "会员每日余额" from the menu: today's row ends with what the shop's members hold now, its
// start is yesterday's end, and the day moved by the evening's balance-log rows.
TEST_F(EveningReports, TheOwnerSeesTodaysMemberBalancesAsTheEveningLeftThem)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    Store& store = server->server().store();
    const QString member =
        text(u"SELECT MIN(F_ID) FROM T_CLIENT WHERE F_SHOPID = '001' AND F_STATE = '正常'"_s);
    ASSERT_FALSE(member.isEmpty());
    // The old balance is needed twice, as the base of the new one and as F_OLDMONEY in the log. If
    // readMoney yields no value, zero is used.
    QSqlQuery held = store.exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member});
    ASSERT_TRUE(held.next());
    const Currency was = store.driver().readMoney(held.value(0)).value_or(Currency());
    const QDateTime now = Clock::currentDateTime();
    // The recharge is imitated by two writes that have to agree: the member's balance goes up by
    // 100, and the log row records the move from the old to the new balance. With 200 before, both
    // end at 300.
    store.exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s,
               {store.driver().moneyValue(was + Currency(100)), member});
    store.exec(u"INSERT INTO T_MONEYLOG (F_ID, F_DATETIME, F_MEMBERID, F_OLDMONEY, F_CURMONEY, "
               u"F_ACTION, F_KEYID, F_SHOPID, F_USERID) VALUES ('E62L1', ?, ?, ?, ?, '充值', "
               u"'E62S1', '001', 'admin')"_s,
               {storeValue(store.driver(), OleVariant(TDateTime::fromDateTime(now)),
                           CatalogueFieldType::DateTime),
                member, store.driver().moneyValue(was),
                store.driver().moneyValue(was + Currency(100))});

    QString rights(400, u'0');
    for (int right : {22, 23, 109})
        rights[right - 1] = u'6';
    store.exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
               u"F_SHOPID) VALUES ('owner', ?, ?, 0, '001')"_s,
               {hashUserPassword(u"owner-pw"_s), rights});
    QString message, popedom, shop;
    ASSERT_TRUE(TUserRuleClient().Login(u"owner"_s, u"owner-pw"_s, message, popedom, shop))
        << message.toStdString();
    gUserName = u"owner"_s;
    gPopedomValue = popedom;

    RegisterReportForms();
    // Keyed by date so that today and yesterday can be looked up in whatever order the rows come;
    // the pair is the day's start and end balance.
    QMap<QDate, std::pair<Currency, Currency>> days;
    TMainCommandDispatcher::SetModalRunner([&](QWidget& aWindow) {
        auto* balances = qobject_cast<TEverySingleDayForm*>(&aWindow);
        if (!balances)
            return 0;
        TClientDataSet& rows = balances->cdsEverySingleDay;
        for (rows.First(); !rows.Eof(); rows.Next())
            days[rows.FieldByName(u"F_DATE")->AsDateTime().toDateTime().date()] = {
                rows.FieldByName(u"F_STARTMONEY")->AsCurrency(),
                rows.FieldByName(u"F_ENDMONEY")->AsCurrency()};
        shot(*balances, u"62-EverySingleDay-evening"_s);
        return 0;
    });
    const auto runner = qScopeGuard([] { TMainCommandDispatcher::SetModalRunner({}); });
    TMainCommandDispatcher(nullptr).Run(u"mmiEverySingleDayClick"_s, u"会员每日余额"_s);
    const QDate today = Clock::currentDate();
    ASSERT_TRUE(days.contains(today)) << boxes.lastText().toStdString();
    // Sums the members of the shop whatever their state, unlike the query that picked the member;
    // the amounts are added here through the driver's readMoney, not in SQL.
    QSqlQuery sum = store.exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_SHOPID = '001'"_s, {});
    Currency members;
    while (sum.next())
        members += store.driver().readMoney(sum.value(0)).value_or(Currency());
    EXPECT_EQ(days[today].second, members);
    ASSERT_TRUE(days.contains(today.addDays(-1)));
    EXPECT_EQ(days[today].first, days[today.addDays(-1)].second);
    // At least 100 rather than exactly 100 leaves room for other balance movements of the same
    // day.
    EXPECT_GE(days[today].second - days[today].first, Currency(100));
}

// The manager opens "业绩分类统计报表" on the evening: each technician's performance of
// services and goods is his evening lines', his clocks are the clock totals', and without
// right 254 the basic wage reads 0.
TEST_F(EveningReports, TheManagersCategoryReportIsTheEveningsLines)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    clocksOfTheDay(from);
    // A wage of 3000 for all workers gives the later zero its meaning: it cannot come from an
    // empty column.
    server->server().store().exec(u"UPDATE T_WORKER SET F_SALARY = ?"_s,
                                  {server->server().store().driver().moneyValue(Currency(3000))});
    managerTakesOver();

    TWorkerDeductDetailForm report;
    report.resize(1366, 768);
    report.show();
    EXPECT_EQ(report.StartDate(), from);
    // The search is clicked explicitly here, and the wait also asks for records, since an idle
    // form with no rows would otherwise pass at once.
    report.bbtnSearch->click();
    ASSERT_TRUE(waitFor([&] { return !report.IsLoading() && report.cdsMain.RecordCount() > 0; }))
        << report.lblStatus->text().toStdString();
    std::map<QString, QString> performance;
    for (report.cdsMain.First(); !report.cdsMain.Eof(); report.cdsMain.Next()) {
        const QString archive = report.cdsMain.FieldByName(u"档案号"_s)->AsString();
        EXPECT_TRUE(report.cdsMain.FieldByName(u"基本工资"_s)->AsCurrency().isZero()) << "no 254";
        // The teas of 001-0003 are goods and the other lines services, so both columns are added.
        // Technicians whose sum is zero are left out, so the map holds just those with performance
        // in the evening.
        const Currency mine = report.cdsMain.FieldByName(u"服务|业绩"_s)->AsCurrency() +
                              report.cdsMain.FieldByName(u"产品|业绩"_s)->AsCurrency();
        if (!mine.isZero())
            performance[archive] =
                mine.toString(2) + u'|' +
                report.cdsMain.FieldByName(u"总提成"_s)->AsCurrency().toString(2);
    }
    EXPECT_EQ(performance, (std::map<QString, QString>{{u"001-0001"_s, u"196.00|60.00"_s},
                                                       {u"001-0002"_s, u"168.00|50.40"_s},
                                                       {u"001-0003"_s, u"36.00|3.60"_s}}));
    ASSERT_TRUE(report.cdsMain.Locate(u"档案号"_s, OleVariant(u"001-0002"_s)));
    // The named massage is counted as a service and again by the way it was assigned, so its 168
    // appears in this column too.
    EXPECT_EQ(report.cdsMain.FieldByName(u"点钟|业绩"_s)->AsCurrency(), Currency(168));
    shot(report, u"63-WorkerDeductDetail-evening"_s);
}

// After the evening the manager opens "客户流量统计" and "会员每月结算报表" from the menu: the
// counters are the evening's guests by their hand tags (one still on site), and the member who
// paid by card has his balance before the evening, the checkout and his balance now.
TEST_F(EveningReports, TheManagersFlowAndSettlementAreTheEveningsGuestsAndCards)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    Store& store = server->server().store();
    const QDateTime at = QDateTime::fromString(from, u"yyyy-MM-dd HH:mm:ss"_s).addSecs(300);
    const auto m = [&store](qint64 yuan) { return store.driver().moneyValue(Currency(yuan)); };
    // Two guests with hand tags: a man who left with his checkout, a woman still on site.
    const struct
    {
        // A null checkout marks a guest who is still on site. men goes to F_MALEAMOUNT beside a
        // fixed F_AMOUNT of 1, so 0 means that the one guest is a woman.
        const char16_t *receive, *tag, *checkout;
        int men;
    } guests[] = {{u"E64R1", u"E641", u"E64K1", 1}, {u"E64R2", u"E642", nullptr, 0}};
    for (const auto& g : guests) {
        const QString receive = QString::fromUtf16(g.receive);
        // The tag's own id is HB plus the bill id, such as HBE64R1, and the bill refers to it by
        // that; F_SHOWID holds the separate number E641, which the report lists.
        store.exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, F_ISHIDE) "
                   u"VALUES (?, '001', '使用', ?, 0)"_s,
                   {QString(u"HB"_s + receive), QString::fromUtf16(g.tag)});
        store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_AMOUNT, F_MALEAMOUNT, "
                   u"F_USERID, F_CHECKOUTID, F_HANDBRANDID) VALUES (?, '001', ?, 1, ?, 'admin', "
                   u"?, ?)"_s,
                   {receive, at, g.men,
                    g.checkout ? QVariant(QString::fromUtf16(g.checkout)) : QVariant(),
                    QString(u"HB"_s + receive)});
    }
    // The man paid 168 by his member card.
    const QString member = text(u"SELECT MIN(F_ID) FROM T_CLIENT WHERE F_SHOPID = '001'"_s);
    // Read before the balance is lowered below, since the log row and the expected opening balance
    // both need the old value.
    const Currency before =
        money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member});
    // Checkout, log row and member balance are three separate writes of one payment, so the 168
    // must be the same in all of them, and F_KEYID ties the log row to E64K1.
    store.exec(
        u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_CONSUME, F_GATHERING, "
        u"F_GATHERINGSUM, F_TYPE, F_USERID, F_CLIENTID, F_RECEIVEID) VALUES ('E64K1', '001', "
        u"?, ?, ?, ?, '储值卡', 'admin', ?, 'E64R1')"_s,
        {at.addSecs(600), m(168), m(168), m(168), member});
    store.exec(u"INSERT INTO T_MONEYLOG (F_ID, F_DATETIME, F_MEMBERID, F_OLDMONEY, F_CURMONEY, "
               u"F_ACTION, F_KEYID, F_SHOPID, F_USERID) VALUES ('E64L1', ?, ?, ?, ?, '刷卡消费', "
               u"'E64K1', '001', 'admin')"_s,
               {storeValue(store.driver(), OleVariant(TDateTime::fromDateTime(at.addSecs(600))),
                           CatalogueFieldType::DateTime),
                member, store.driver().moneyValue(before),
                store.driver().moneyValue(before - Currency(168))});
    store.exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s,
               {store.driver().moneyValue(before - Currency(168)), member});
    managerTakesOver();
    // Index 21 is right 22. It is set after managerTakesOver, which overwrites this global, and it
    // changes the station's copy only, not the stored user.
    gPopedomValue[21] = u'6'; // "会员每月结算报表"

    RegisterReportForms();
    QStringList counters;
    QStringList tags;
    QMap<QString, QList<Currency>> cards;
    TMainCommandDispatcher::SetModalRunner([&](QWidget& aWindow) {
        aWindow.resize(1366, 768);
        aWindow.show();
        if (auto* flow = qobject_cast<TEntryStatisticForm*>(&aWindow)) {
            // The order matters, as the counters are read by index later: 0 to 2 are those who
            // entered, in total, men and women, and 3 to 5 the same for those still there.
            for (QLineEdit* e : {flow->edtEnterSum, flow->edtEnterMan, flow->edtEnterWomen,
                                 flow->edtStaySum, flow->edtStayMan, flow->edtStayWomen})
                counters << e->text();
            TClientDataSet& rows = flow->cdsEntryStatistic;
            for (rows.First(); !rows.Eof(); rows.Next())
                if (rows.FieldByName(u"F_ReceiveID")->AsString().startsWith(u"E64"_s))
                    tags << rows.FieldByName(u"F_HandbrandShowID")->AsString();
            shot(*flow, u"64-EntryStatistic-evening"_s);
        }
        if (auto* settlement = qobject_cast<TClientMonthSettlementReportForm*>(&aWindow)) {
            TClientDataSet& rows = settlement->cdsClientMonthSettlement;
            for (rows.First(); !rows.Eof(); rows.Next()) {
                QList<Currency>& c = cards[rows.FieldByName(u"F_ID")->AsString()];
                for (const char16_t* f : {u"F_OPENINGBALANCE", u"F_CHECKOUTSUM", u"F_BALANCE"})
                    c << rows.FieldByName(QString::fromUtf16(f))->AsCurrency();
            }
            shot(*settlement, u"64-ClientMonthSettlement-evening"_s);
        }
        return 0;
    });
    const auto runner = qScopeGuard([] { TMainCommandDispatcher::SetModalRunner({}); });
    const QStringList open =
        column(u"SELECT F_ID FROM T_RECEIVE WHERE F_SHOPID = '001' AND (F_CHECKOUTID IS NULL OR "
               u"F_CHECKOUTID = '')"_s);
    TMainCommandDispatcher(nullptr).Run(u"pmmiEntryStatisticClick"_s, u"客户流量统计"_s);
    // Six texts show that the flow window was the one opened; without this check the index reads
    // below could run past the list.
    ASSERT_EQ(counters.size(), 6) << boxes.lastText().toStdString();
    // The evening's two guests entered in the day; the woman stays with the shop's other
    // open bills' guests.
    EXPECT_GE(counters[0].toInt(), 2);
    // Other open bills may add guests, so the entered and staying counts have lower bounds, while
    // the total of those staying must equal men plus women exactly.
    EXPECT_GE(counters[4].toInt() + counters[5].toInt(), 1);
    EXPECT_EQ(counters[3].toInt(), counters[4].toInt() + counters[5].toInt());
    EXPECT_TRUE(open.contains(u"E64R2"_s));
    tags.sort();
    EXPECT_EQ(tags, (QStringList{u"E641"_s, u"E642"_s}));

    TMainCommandDispatcher(nullptr).Run(u"mmiClientMonthSettlementClick"_s, u"会员每月结算报表"_s);
    ASSERT_TRUE(cards.contains(member)) << boxes.lastText().toStdString();
    // With a balance of 1000 before the evening this would read 1000, 168 and 832.
    EXPECT_EQ(cards[member], (QList<Currency>{before, Currency(168), before - Currency(168)}));
    // Every card's closing balance is its balance now.
    for (auto it = cards.cbegin(); it != cards.cend(); ++it)
        EXPECT_EQ(it.value().last(),
                  money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {it.key()}))
            << it.key().toStdString();
}
