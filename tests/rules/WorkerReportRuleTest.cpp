#include "WorkerReportRule.h"

#include "../appserver/DialectStore.h"
#include "WorkerMonth.h"

#include "Exception.h"
#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"
#include "proxies/WorkerRuleClient.h"
#include "rpc/RpcDispatcher.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <functional>

using namespace Qt::StringLiterals;

// The worker reports over the seeded month (tests/support/WorkerMonth.h) on the loopback server,
// on both databases: their datasets against the golden tables of tests/rules/reports/, the
// figures agreeing from one report to the next, and the choices of the report windows.
namespace worker_report_rule_test {

using Rule = TWorkerReportRule;

// A dataset's layout and its visible rows in its order, as a golden table holds them.
QString dumpOf(TClientDataSet& ds)
{
    QStringList out;
    QStringList fields, labels;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField* f = ds.Field(i);
        const QString type = f->DataType() == ftString     ? u"S%1"_s.arg(f->Size())
                             : f->DataType() == ftInteger  ? u"I"_s
                             : f->DataType() == ftFMTBcd   ? u"N%1"_s.arg(f->Size())
                             : f->DataType() == ftCurrency ? u"C"_s
                             : f->DataType() == ftDateTime ? u"DT"_s
                                                           : u"?"_s;
        fields << f->FieldName() + u':' + type;
        labels << f->DisplayLabel();
    }
    out << u"fields "_s + fields.join(u' ') << u"labels "_s + labels.join(u' ');
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList cells;
        for (int i = 0; i < ds.FieldCount(); ++i)
            cells << (ds.Field(i)->IsNull() ? u"-"_s : ds.Field(i)->AsString());
        out << cells.join(u'|');
    }
    return out.join(u'\n') + u'\n';
}

// Compares with tests/rules/reports/<name>; KIV_UPDATE_GOLDEN=1 writes the file instead.
::testing::AssertionResult matchesGolden(const QString& aDump, const QString& aName)
{
    const QString path = QDir(QStringLiteral(KIV_WORKER_REPORT_GOLDEN_DIR)).filePath(aName);
    QFile f(path);
    if (qEnvironmentVariableIntValue("KIV_UPDATE_GOLDEN") == 1) {
        if (!f.open(QIODevice::WriteOnly))
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        f.write(aDump.toUtf8());
        return ::testing::AssertionSuccess();
    }
    const QString expected =
        f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    if (expected == aDump)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << aName.toStdString() << " differs\n--- expected\n"
                                         << expected.toStdString() << "--- actual\n"
                                         << aDump.toStdString();
}

// The values of a field in the visible rows, by worker.
QMap<QString, Currency> sumsByWorker(TClientDataSet& ds, const QString& aField)
{
    QMap<QString, Currency> out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out[ds.FieldByName(u"F_WORKERID")->AsString()] += ds.FieldByName(aField)->AsCurrency();
    return out;
}

QStringList visibleWorkers(TClientDataSet& ds)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName(u"F_WORKERID")->AsString();
    return out;
}

class WorkerReportRuleTest : public DialectPooledServerTest
{
protected:
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        if (IsSkipped())
            return;
        WorkerMonth{}.addTo(server->server().store());
        m_system = gSystemParameter;
        gSystemParameter.DeductOddmentType = 0;
        gSystemParameter.IsSmallGoodsIsNamed = false;
    }
    void TearDown() override
    {
        if (!IsSkipped())
            gSystemParameter = m_system;
        DialectPooledServerTest::TearDown();
    }

    static TDateTime start() { return TDateTime::fromDateTime(WorkerMonth::on(3, 1, 10)); }
    static TDateTime end() { return TDateTime::fromDateTime(WorkerMonth::on(4, 1, 2)); }
    static QString startTime() { return QString::fromUtf16(WorkerMonth::StartTime); }
    static QString endTime() { return QString::fromUtf16(WorkerMonth::EndTime); }

    // The month's day rows of shop 001's business (aSelectModel false).
    void sale(TClientDataSet& ds, bool aDimission = true, bool aNoYEJI = true,
              const QString& aWorker = {}, bool aSelectDB = true,
              const QString& aIndex = u"F_WORKERID;F_DATE"_s)
    {
        Rule::GetWorkerSale(start(), end(), startTime(), endTime(), u"'001'"_s, aWorker, false, ds,
                            aIndex, aDimission, aNoYEJI, false, aSelectDB);
    }
    void total(TClientDataSet& ds, bool aDimission = true, bool aNoYEJI = true,
               const QString& aWorker = {}, bool aSelectModel = false, bool aSelectDB = true)
    {
        Rule::GetWorkerSaleTotal(aDimission, aNoYEJI, WorkerMonth::From(), WorkerMonth::To(),
                                 startTime(), endTime(), u"'001'"_s, aWorker, ds, {}, aSelectModel,
                                 aSelectDB);
    }
    void pay(TClientDataSet& ds, bool aAttendanceMode = true)
    {
        Rule::GetWorkerSalePay(WorkerMonth::From(), WorkerMonth::To(), startTime(), endTime(),
                               u"'001'"_s, {}, aAttendanceMode, ds, u"F_WORKERID"_s, true, true,
                               false, true);
    }

    // From now on the server's answer of the method goes through aChange first.
    void changeAnswer(const QString& aMethod, std::function<void(TClientDataSet&)> aChange)
    {
        auto& dispatcher = const_cast<RpcDispatcher&>(*server->server().dispatcher());
        dispatcher.wrap(aMethod, [aChange](RpcHandler inner) {
            return [aChange, inner](RpcSession& s, const RpcParams& in, RpcParams& out) {
                inner(s, in, out);
                for (RpcParam& p : out) {
                    if (p.type != RpcType::DataPacket)
                        continue;
                    TClientDataSet ds;
                    ds.SetData(p.value);
                    ds.Open();
                    aChange(ds);
                    p.value = ds.Data();
                }
            };
        });
    }

    TSystemParameter m_system;
};

// Each operation over the month, as its golden table holds it: the same on both databases.
TEST_P(WorkerReportRuleTest, TheOperationsMatchTheirGoldenTables)
{
    if (IsSkipped())
        return;
    struct Case
    {
        const char* file;
        std::function<void(TClientDataSet&)> run;
    };
    const Case cases[] = {
        {"worker-sale.txt", [&](TClientDataSet& ds) { sale(ds, true, false); }},
        {"worker-sale-total.txt", [&](TClientDataSet& ds) { total(ds); }},
        {"worker-sale-cross.txt",
         [&](TClientDataSet& ds) {
             Rule::GetWorkerSaleForCrossReport(start(), end(), startTime(), endTime(), u"'001'"_s,
                                               {}, false, ds, u"F_WORKERID;F_DATE"_s, false, false,
                                               false, true);
         }},
        {"worker-sale-pay.txt", [&](TClientDataSet& ds) { pay(ds); }},
        {"worker-detail.txt",
         [&](TClientDataSet& ds) {
             Rule::GetWorkerDetail(WorkerMonth::From(), WorkerMonth::To(), startTime(), endTime(),
                                   u"'001'"_s, {}, ds, false, false, true);
             ds.SetIndexFieldNames(u"F_WORKERID;F_type;f_isnamed;F_id"_s);
         }},
        {"worker-expend-goods.txt",
         [&](TClientDataSet& ds) {
             Rule::GetWorkerExpendGoods(WorkerMonth::From(), WorkerMonth::To(), startTime(),
                                        endTime(), u"'001'"_s, {}, {}, ds);
         }},
        {"worker-expend-goods-collect.txt",
         [&](TClientDataSet& ds) {
             Rule::GetWorkerExpendGoodsCollect(WorkerMonth::From(), WorkerMonth::To(), startTime(),
                                               endTime(), u"'001'"_s, {}, {}, ds);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TClientDataSet ds;
        c.run(ds);
        EXPECT_TRUE(matchesGolden(dumpOf(ds), QString::fromLatin1(c.file)));
    }
}

// Per technician the day rows add up to the period's row, field for field, and the pay sheet's
// sums are the same; the three kinds of clock are every commission line of the month once; the
// card sales are the sellers' shares of the month's recharges in the shop.
TEST_P(WorkerReportRuleTest, TheFiguresAgreeAcrossTheReports)
{
    if (IsSkipped())
        return;
    TClientDataSet days, period, sheet;
    sale(days);
    total(period);
    pay(sheet);
    const QStringList shared = {
        u"F_SERVENAMETIMES"_s,  u"f_serverMONEY"_s, u"F_SERVENAMEDEDUCT"_s, u"F_SERVETIMES"_s,
        u"f_NOserverMONEY"_s,   u"F_SERVEDEDUCT"_s, u"F_SATISFIEDMONEY"_s,  u"F_SATISFIEDTIME"_s,
        u"f_GoodAmount"_s,      u"f_GoodMONEY"_s,   u"f_GoodDeduct"_s,      u"F_SUPPLEMENT"_s,
        u"F_SUPPLEMENTDEDUCT"_s};
    for (const QString& field : shared) {
        SCOPED_TRACE(field.toStdString());
        EXPECT_EQ(sumsByWorker(days, field), sumsByWorker(period, field));
        EXPECT_EQ(sumsByWorker(sheet, field), sumsByWorker(period, field));
    }
    EXPECT_EQ(sumsByWorker(sheet, u"F_TotalDUCT"_s), sumsByWorker(period, u"F_TotalDUCT"_s));

    Currency clocks, lines;
    for (const QString& field : {u"f_serverMONEY"_s, u"f_NOserverMONEY"_s, u"f_GoodMONEY"_s})
        for (const Currency c : sumsByWorker(period, field))
            clocks += c;
    TClientDataSet consumed;
    consumed.SetData(TWorkerRuleClient().GetConsumeWorker(WorkerMonth::From(), WorkerMonth::To(),
                                                          u"'001'"_s, {}));
    consumed.Open();
    for (consumed.First(); !consumed.Eof(); consumed.Next())
        lines += consumed.FieldByName(u"F_MONEY")->AsCurrency();
    EXPECT_EQ(clocks, lines);
    EXPECT_EQ(clocks, WorkerMonth::money(u"1302"));

    Currency credited;
    for (const WorkerMonth::Recharge& r : WorkerMonth::recharges()) {
        if (QStringView(r.shop) != u"001")
            continue;
        if (r.sellers.isEmpty())
            credited += WorkerMonth::money(r.money);
        for (const WorkerMonth::Seller& s : r.sellers)
            credited += Currency::mulDiv(WorkerMonth::money(r.money), WorkerMonth::money(s.share),
                                         Currency(100));
    }
    Currency cards;
    for (const Currency c : sumsByWorker(period, u"F_SUPPLEMENT"_s))
        cards += c;
    EXPECT_EQ(cards, credited);
    EXPECT_EQ(cards, WorkerMonth::money(u"1500"));
}

// Card sales' commission goes through the commission's odd-amount mode, each source row once:
// 33.35 on the 1st and 8 on the 8th floor to 33 and 8.
TEST_P(WorkerReportRuleTest, CardSalesCommissionIsRoundedByItsMode)
{
    if (IsSkipped())
        return;
    gSystemParameter.DeductOddmentType = 1;
    TClientDataSet days, period;
    sale(days, true, false, u"1001"_s);
    total(period, true, true, u"1001"_s);
    ASSERT_TRUE(days.Locate(u"F_Date"_s, OleVariant(u"2025-03-01"_s)));
    EXPECT_EQ(days.FieldByName(u"F_SUPPLEMENTDEDUCT"_s)->AsCurrency(), Currency(33));
    EXPECT_EQ(days.FieldByName(u"F_SUPPLEMENT"_s)->AsCurrency(), Currency(1000));
    EXPECT_EQ(period.FieldByName(u"F_SUPPLEMENTDEDUCT"_s)->AsCurrency(), Currency(41));
    // 33 + 8 of cards and 135.33 of clocks: the four commissions and nothing else.
    EXPECT_EQ(period.FieldByName(u"F_TotalDUCT"_s)->AsCurrency(),
              Currency(41) + WorkerMonth::money(u"135.33"));
}

// Which workers get rows: leavers only when asked for or chosen; a worker of another shop for
// his clocks or card sales, not for satisfaction alone; nobody for an id not in the list.
TEST_P(WorkerReportRuleTest, WhoIsListed)
{
    if (IsSkipped())
        return;
    changeAnswer(u"TWorkerRule.GetWorkerSatisfied"_s, [](TClientDataSet& ds) {
        ds.Append();
        ds.FieldByName(u"F_SHOWWORKERID"_s)->SetAsString(u"2003"_s);
        ds.FieldByName(u"F_DATE"_s)->SetAsDateTime(TDateTime::fromDate(QDate(2025, 3, 4)));
        ds.FieldByName(u"F_SATISFIEDMONEY"_s)->SetAsCurrency(Currency(10));
        ds.FieldByName(u"F_SATISFIEDTIME"_s)->SetAsInteger(1);
        ds.Post();
    });
    struct Case
    {
        const char* what;
        bool dimission;
        QString worker;
        bool selectModel;
        QStringList listed;
    };
    const QStringList own = {u"1001"_s, u"1002"_s, u"1003"_s, u"1005"_s, u"1006"_s,
                             u"1007"_s, u"1008"_s, u"1009"_s, u"1010"_s};
    const Case cases[] = {
        {"without leavers", false, {}, false, own + QStringList{u"2001"_s, u"2002"_s}},
        {"with leavers",
         true,
         {},
         false,
         QStringList{u"1001"_s, u"1002"_s, u"1003"_s, u"1004"_s} + own.mid(3) +
             QStringList{u"2001"_s, u"2002"_s}},
        {"the leaver asked for", false, u"1004"_s, false, {u"1004"_s}},
        {"the shop's own", false, {}, true, own},
        {"another shop's worker while the shop's own are asked for", false, u"2001"_s, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TClientDataSet ds;
        total(ds, c.dimission, true, c.worker, c.selectModel);
        QStringList listed = visibleWorkers(ds);
        listed.sort();
        EXPECT_EQ(listed, c.listed);
    }
}

// Toggling the choices on a built result only filters it again: the leavers show as far as
// they were built; the performance filter looks at the eight amounts only, so a clock without
// performance, satisfaction alone or a count keeps no row.
TEST_P(WorkerReportRuleTest, RefilteringAndThePerformanceFilter)
{
    if (IsSkipped())
        return;
    const auto calls = server->countCalls(u"TWorkerRule.GetWorkerService"_s);
    TClientDataSet ds;
    sale(ds, true, true);
    ASSERT_EQ(*calls, 1);
    const int all = ds.RecordCount();
    EXPECT_EQ(all, 31 * 12) << "every listed technician has a row for each of the 31 days";
    sale(ds, false, true, {}, false);
    EXPECT_EQ(*calls, 1) << "a re-filter asks for no sums";
    EXPECT_FALSE(visibleWorkers(ds).contains(u"1004"_s));
    EXPECT_TRUE(ds.Filter().startsWith(u"F_WORKERID IN ('1001','1002','1003','1005'"_s))
        << ds.Filter().toStdString();
    sale(ds, true, false, {}, false);
    const QStringList shown = visibleWorkers(ds);
    EXPECT_TRUE(shown.contains(u"1004"_s));
    // 1002's clock of the 20th has neither performance nor commission: no row; 1003's goods
    // of the 2nd has both.
    ds.SetFiltered(false);
    ASSERT_TRUE(
        ds.Locate(u"F_WORKERID;F_Date"_s, {OleVariant(u"1002"_s), OleVariant(u"2025-03-20"_s)}));
    EXPECT_EQ(ds.FieldByName(u"F_SERVETIMES"_s)->AsInteger(), 1);
    EXPECT_TRUE(ds.FieldByName(u"f_serverMONEY"_s)->IsNull()) << "a kind without rows stays empty";
    sale(ds, true, false, {}, false);
    int rowsOf1002 = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        if (ds.FieldByName(u"F_WORKERID"_s)->AsString() == u"1002"_s)
            ++rowsOf1002;
    EXPECT_EQ(rowsOf1002, 5) << "the 1st, 10th and 27th, and the card sales of the 5th and 7th";
    EXPECT_EQ(*calls, 1);
}

// Ids typed into the window reach the filter split, trimmed and quoted; a quote inside is a
// quote of the id, never a change of the filter.
TEST_P(WorkerReportRuleTest, TypedIdsAreQuotedInTheFilter)
{
    if (IsSkipped())
        return;
    TClientDataSet ds;
    total(ds);
    struct Case
    {
        QString typed, filter;
        QStringList shown;
    };
    const Case cases[] = {
        {u"1001, 1003"_s, u"F_WORKERID IN ('1001','1003')"_s, {u"1001"_s, u"1003"_s}},
        {u"'1002','2001'"_s, u"F_WORKERID IN ('1002','2001')"_s, {u"1002"_s, u"2001"_s}},
        {u"1001' or F_WORKERID <> '"_s, u"F_WORKERID = '1001'' or F_WORKERID <> '''"_s, {}},
        {u"1,' or 1=1 or '"_s, u"F_WORKERID IN ('1',' or 1=1 or ')"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        total(ds, true, true, c.typed, false, false);
        EXPECT_EQ(ds.Filter(), c.filter);
        EXPECT_EQ(visibleWorkers(ds), c.shown);
    }
}

// The cross report gives the first technician a row for every day of the month, the days
// without business too, and keeps them visible through the performance filter.
TEST_P(WorkerReportRuleTest, TheCrossReportCoversEveryDayForTheFirstTechnician)
{
    if (IsSkipped())
        return;
    TClientDataSet ds;
    Rule::GetWorkerSaleForCrossReport(start(), end(), startTime(), endTime(), u"'001'"_s, {}, false,
                                      ds, u"F_WORKERID;F_DATE"_s, false, false, false, true);
    int first = 0, filler = 0;
    QStringList days;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (ds.FieldByName(u"F_WORKERID"_s)->AsString() != u"1001"_s)
            continue;
        ++first;
        filler += ds.FieldByName(u"F_ISCANNTFILTERED"_s)->AsInteger();
        days << ds.FieldByName(u"F_Date"_s)->AsString();
    }
    EXPECT_EQ(first, 31);
    EXPECT_EQ(filler, 31);
    EXPECT_EQ(days.first(), u"2025-03-01"_s);
    EXPECT_EQ(days.last(), u"2025-03-31"_s);
    EXPECT_EQ(ds.FieldByName(u"F_Date"_s)->DisplayLabel(), u"日期"_s);
    EXPECT_TRUE(ds.Filter().endsWith(u" or F_ISCANNTFILTERED = 1"_s));
}

// The day rows run from the start's business day to the end's, both included: an end with an
// earlier time of day than the start keeps its last day.
TEST_P(WorkerReportRuleTest, TheDaysRunToTheEndsBusinessDay)
{
    if (IsSkipped())
        return;
    struct Case
    {
        QDateTime from, to;
        QString dayStart;
        QStringList days;
    };
    const Case cases[] = {
        {WorkerMonth::on(3, 1, 12),
         WorkerMonth::on(3, 3, 8),
         {},
         {u"2025-03-01"_s, u"2025-03-02"_s, u"2025-03-03"_s}},
        {WorkerMonth::on(3, 1, 12),
         WorkerMonth::on(3, 3, 8),
         u"10:00:00"_s,
         {u"2025-03-01"_s, u"2025-03-02"_s}},
        {WorkerMonth::on(3, 1, 10), WorkerMonth::on(3, 2, 2), u"10:00:00"_s, {u"2025-03-01"_s}},
        {WorkerMonth::on(3, 2, 10), WorkerMonth::on(3, 1, 10), u"10:00:00"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString().toStdString() + " " + c.to.toString().toStdString());
        TClientDataSet ds;
        Rule::GetWorkerSale(TDateTime::fromDateTime(c.from), TDateTime::fromDateTime(c.to),
                            c.dayStart, endTime(), u"'001'"_s, u"1001"_s, false, ds, {}, true, true,
                            false, true);
        QStringList days;
        for (ds.First(); !ds.Eof(); ds.Next())
            days << ds.FieldByName(u"F_Date"_s)->AsString();
        EXPECT_EQ(days, c.days);
    }
}

// The pay sheet: late and early minutes of every record (not the first one's alone), across
// midnight both ways and by the due time where one is kept; rewards of every shop; the salary
// of the chosen shop's workers only.
TEST_P(WorkerReportRuleTest, ThePaySheetsMinutesRewardsAndSalary)
{
    if (IsSkipped())
        return;
    struct Case
    {
        QString worker;
        bool mode;
        QString expected; // late count, minutes, early count, minutes, rewards, sum, salary
    };
    const Case cases[] = {
        // 09:10, 09:05 and 09:20 on a 09:00 shift; left 17:50 from 18:00.
        {u"1001"_s, true, u"3|35|1|10|3|100|3000"_s},
        // In at 00:30 for 23:00; left 23:50 from a shift ending 00:30.
        {u"1002"_s, true, u"1|90|1|40|1|-10|2500.5"_s},
        // Without off-duty times the early record is measured against the shift's one time.
        {u"1002"_s, false, u"1|90|1|1390|1|-10|2500.5"_s},
        // Due at 09:45, in at 10:00: the due time decides.
        {u"1003"_s, true, u"1|15|0|-|0|-|0"_s},
        // Listed for his work here; his shop pays his salary.
        {u"2001"_s, true, u"0|-|0|-|0|-|-"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worker.toStdString());
        TClientDataSet ds;
        pay(ds, c.mode);
        ASSERT_TRUE(ds.Locate(u"F_WORKERID"_s, OleVariant(c.worker)));
        QStringList cells;
        for (const QString& f :
             {u"F_LATERAMOUNT"_s, u"F_LATERMINUTE"_s, u"F_EARLYAMOUNT"_s, u"F_EARLYMINUTE"_s,
              u"F_HORTATIVEAMOUNT"_s, u"F_HORTATIVESUM"_s, u"F_Salary"_s})
            cells << (ds.FieldByName(f)->IsNull() ? u"-"_s : ds.FieldByName(f)->AsString());
        EXPECT_EQ(cells.join(u'|'), c.expected);
    }
}

// The detail report: a list of quoted ids asks the server once for every worker and keeps the
// listed ones by its filter; asked again without a reload it only filters, its labels staying.
TEST_P(WorkerReportRuleTest, TheDetailFiltersAListWithOneCall)
{
    if (IsSkipped())
        return;
    const auto calls = server->countCalls(u"TWorkerRule.GetWorkerDetial"_s);
    TClientDataSet ds;
    Rule::GetWorkerDetail(WorkerMonth::From(), WorkerMonth::To(), startTime(), endTime(),
                          u"'001'"_s, u"'1001','1003'"_s, ds, false, false, true);
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(ds.Filter(), u"f_WORKERID in ('1001','1003') and (f_MONEY <> 0 or F_DEDUCT <> 0)"_s);
    QStringList shown = visibleWorkers(ds);
    shown.removeDuplicates();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{u"1001"_s, u"1003"_s}));
    EXPECT_EQ(ds.FieldByName(u"F_id"_s)->DisplayLabel(), u"单号"_s);

    Rule::GetWorkerDetail(WorkerMonth::From(), WorkerMonth::To(), startTime(), endTime(),
                          u"'001'"_s, u"1002"_s, ds, true, false, false);
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(ds.Filter(), u"f_WORKERID = '1002'"_s);
    EXPECT_EQ(ds.RecordCount(), 4) << "the 1st, 10th, 20th and 28th, the one without money too";
    EXPECT_EQ(ds.FieldByName(u"f_GoodType1Name"_s)->DisplayLabel(), u"项目小类"_s);

    // One id is asked for directly.
    Rule::GetWorkerDetail(WorkerMonth::From(), WorkerMonth::To(), startTime(), endTime(),
                          u"'001'"_s, u"1002"_s, ds, true, false, true);
    EXPECT_EQ(*calls, 2);
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 4);
}

// A line whose item and consumable the shop's catalogue does not pair still makes its row and
// adds to no column; each consumable has one column however many items use it.
TEST_P(WorkerReportRuleTest, ConsumablesOutsideTheCatalogueTouchNoColumn)
{
    if (IsSkipped())
        return;
    TClientDataSet ds;
    Rule::GetWorkerExpendGoods(WorkerMonth::From(), WorkerMonth::To(), startTime(), endTime(),
                               u"'001'"_s, u"1001"_s, {}, ds);
    QStringList parts;
    for (int i = 13; i < ds.FieldCount(); ++i)
        parts << ds.Field(i)->FieldName();
    EXPECT_EQ(parts, (QStringList{u"茶水|绿茶"_s, u"商品|一次性拖鞋"_s, u"商品|足浴盐"_s,
                                  u"商品|按摩精油"_s}));
    ASSERT_TRUE(ds.Locate(u"接待单号"_s, OleVariant(u"WMB09"_s)));
    for (int i = 13; i < ds.FieldCount(); ++i)
        EXPECT_TRUE(ds.Field(i)->IsNull()) << ds.Field(i)->FieldName().toStdString();
    EXPECT_EQ(ds.FieldByName(u"项目编号"_s)->AsString(), u"0006"_s);
}

// A failing read leaves the built result as it was.
TEST_P(WorkerReportRuleTest, AFailingReadKeepsTheResult)
{
    if (IsSkipped())
        return;
    TClientDataSet ds;
    total(ds);
    const QString before = dumpOf(ds);
    auto& dispatcher = const_cast<RpcDispatcher&>(*server->server().dispatcher());
    dispatcher.wrap(u"TWorkerRule.GetWorkerGoods"_s, [](RpcHandler) -> RpcHandler {
        return [](RpcSession&, const RpcParams&, RpcParams&) {
            throw EDatabaseError(u"连接已断开"_s);
        };
    });
    EXPECT_THROW(total(ds, false), EKivException);
    EXPECT_EQ(dumpOf(ds), before);
}

KIV_INSTANTIATE_FOR_DIALECTS(WorkerReportRuleTest);

} // namespace worker_report_rule_test
