/*
 * Times report preparation, PDF writing, server report queries, a receipt reprint, a report
 * window's refresh and a text export with Google Benchmark. The first two run on datasets built in
 * memory. The query, reprint and window benchmarks share two fixtures, ReportMonth and
 * TakingChain, which seed a database behind a server; they and the export check their results
 * after the timed loop, so a quick but incomplete run is reported as an error. TakingChain also
 * depends on process-wide globals, so its benchmarks reach it through takingChain(). main prepares
 * Qt, hands over the time goals and supplies the step that drops both fixtures.
 */
#include "BenchRatio.h"
#include "BenchServer.h"
#include "BenchStation.h"
#include "CheckComboBox.h"
#include "CheckoutReprint.h"
#include "ShopHistory.h"
#include "TakingDetailReportFrm.h"
#include "TakingMallExport.h"
#include "TakingReportLogic.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/BusinessReportRuleClient.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReportPrintRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include "DateTime.h"
#include "Kiv.CashBehavior.Print.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportDateEdit.h"
#include "ReportFrameLogic.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ReportOutput.h"
#include "rpc/RpcClient.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlError>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// 10,000 payment lines in 20 types, sorted by type: one group level with a
// Currency sum and a count per group, a total in the summary.
const char kGroupedReport[] = R"(<report name="流水">
  <page paper="A4">
    <band kind="pageHeader" height="8">
      <memo name="Head" width="190" height="6" bold="true"><text>收银流水 第[Page]页/共[TotalPages]页</text></memo>
    </band>
    <band kind="groupHeader" name="ByType" condition="[F_TYPE]" height="6">
      <memo name="TypeName" width="190" height="6" bold="true"><text>[F_TYPE]</text></memo>
    </band>
    <band kind="masterData" name="Lines" dataset="frLines" height="5">
      <memo name="LineID" width="40" height="5"><text>[Line]. [F_ID]</text></memo>
      <memo name="LineRoom" left="40" width="30" height="5"><text>[F_ROOMID]</text></memo>
      <memo name="LineName" left="70" width="70" height="5"><text>[F_NAME]</text></memo>
      <memo name="LineMoney" left="140" width="50" height="5" align="right" format="#,##0.00"><text>[F_MONEY]</text></memo>
    </band>
    <band kind="groupFooter" height="6">
      <memo name="TypeSum" width="190" height="6" align="right"><text>[F_TYPE]合计 [COUNT()]笔 [FormatFloat('#,##0.00', SUM(F_MONEY))]</text></memo>
    </band>
    <band kind="reportSummary" height="6">
      <memo name="Total" width="190" height="6" align="right" bold="true"><text>总计 [FormatFloat('#,##0.00', SUM(F_MONEY, Lines))]</text></memo>
    </band>
  </page>
</report>)";

// Fills the dataset on the first call and returns the same one afterwards, so building the rows
// stays out of the timed loop. Static storage also lets it outlive a report that was bound to its
// address.
TClientDataSet& lines()
{
    static TClientDataSet cds(u"cdsLines"_s);
    if (!cds.Active()) {
        cds.AddFields(
            parseFieldDefs(u"F_ID S20, F_TYPE S20, F_ROOMID S10, F_NAME S40, F_MONEY N15.2"_s));
        cds.CreateDataSet();
        cds.DisableControls();
        // i / 500 never falls as i grows, so rows of one type stand together: rows 0 to 499 are
        // type 00, rows 9,500 to 9,999 type 19. The group header breaks on a change of F_TYPE, so
        // scattered types would give far more than 20 groups. Raw amounts count ten-thousandths,
        // so the money cycles from 88.00 to 88.60 in steps of 0.10.
        for (int i = 0; i < 10000; ++i)
            cds.AppendRecord({u"001-%1"_s.arg(i, 8, 10, QChar(u'0')),
                              u"类型%1"_s.arg(i / 500, 2, 10, QChar(u'0')),
                              QString::number(100 + i % 300), u"足浴%1"_s.arg(i % 50),
                              Currency::fromRaw(880000 + i % 7 * 1000)});
        cds.EnableControls();
    }
    return cds;
}

void BM_PrepareGroupedReport10000Lines(benchmark::State& state)
{
    TReport report;
    report.LoadFromXml(QByteArray(kGroupedReport), u"流水"_s);
    report.BindDataSet(u"frLines"_s, &lines());
    // Parsing the layout and binding the rows are done by now, so the loop times preparation
    // alone. Handing the page count to DoNotOptimize makes the result count as used.
    for (auto _ : state) {
        report.PrepareReport();
        benchmark::DoNotOptimize(report.Prepared().pages.size());
    }
    // Taken after the loop, so it describes the pages of the last preparation.
    state.counters["pages"] = double(report.Prepared().pages.size());
}
BENCHMARK(BM_PrepareGroupedReport10000Lines)->Unit(benchmark::kMillisecond);

// A receipt of eight lines on 80 mm paper, prepared and written as PDF.
const char kReceipt[] = R"(<report name="结账单">
  <page paper="roll80">
    <band kind="reportTitle" height="20">
      <memo name="MemoTitle" width="76" height="7" size="12" bold="true" align="center"><text>悦心保健沐足</text></memo>
      <memo name="MemoID" top="8" width="76" height="4.5" size="8"><text>单号: [frCheckOut.F_ID]</text></memo>
      <barcode name="Code" top="13" width="60" height="6" showText="false" data="[frCheckOut.F_ID]"/>
    </band>
    <band kind="masterData" dataset="frConsume" height="4.5">
      <memo name="Goods" width="50" height="4.5" size="8" stretch="true"><text>[F_NAME]</text></memo>
      <memo name="Sum" left="50" width="26" height="4.5" size="8" align="right" format="0.00"><text>[F_MONEY]</text></memo>
    </band>
    <band kind="reportSummary" height="6">
      <memo name="Total" width="76" height="5" size="9" bold="true" align="right"><text>应收 [FormatFloat('0.00', SUM(F_MONEY))]</text></memo>
    </band>
  </page>
</report>)";

void BM_PrepareAndExportReceiptToPdf(benchmark::State& state)
{
    // Both datasets are declared ahead of the report because it is bound to their addresses:
    // locals are destroyed in reverse order, so the report goes first.
    TClientDataSet checkout;
    checkout.AddFields(parseFieldDefs(u"F_ID S20"_s));
    checkout.CreateDataSet();
    checkout.AppendRecord({u"001-0000000123"_s});
    TClientDataSet consume;
    consume.AddFields(parseFieldDefs(u"F_NAME S40, F_MONEY N15.2"_s));
    consume.CreateDataSet();
    // Eight goods priced 98 to 105, so the summary band has 812 to add up.
    for (int i = 0; i < 8; ++i)
        consume.AppendRecord({u"足疗%1"_s.arg(i), Currency(98 + i)});
    TReport report;
    report.LoadFromXml(QByteArray(kReceipt), u"结账单"_s);
    report.BindDataSet(u"frCheckOut"_s, &checkout);
    report.BindDataSet(u"frConsume"_s, &consume);
    // The directory removes itself and the PDF when the benchmark returns. One fixed path is used
    // for all iterations, so files do not pile up.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"receipt.pdf"_s);
    // Preparation and PDF output are timed together, as one printed receipt would need both.
    for (auto _ : state) {
        report.PrepareReport();
        ReportExport::toPdf(report.Prepared(), pdf);
    }
}
BENCHMARK(BM_PrepareAndExportReceiptToPdf)->Unit(benchmark::kMillisecond);

// A month of one shop as the business report windows load it: 20,000 checkouts of one bill,
// line and technician each, paid by 30,000 payments (every second checkout in two types),
// and 1,000 recharges.
const QDate kMonth(2026, 2, 1);
// Ids are padded to six digits, so they keep one width up to 1,000,000 checkouts. The count must
// stay at 28 or more for the days of the month all to receive a checkout, which the row check of
// the business report relies on.
constexpr int kCheckouts = 20000;

// Serves the benchmarks that call the report rules directly over a connection of their own. conn
// is declared after bench and is therefore destroyed first, while the server still exists.
struct ReportMonth : BenchFixture<ReportMonth>
{
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;

    // The seed function goes to the server's constructor, and the connection is opened only once
    // that constructor has returned.
    ReportMonth() : bench(chain(), 1, 1000, &seed) { conn = bench.connect(); }
    static DemoShopOptions chain() { return oneShopOfWorkers(30); }
    static void seed(Store& store)
    {
        // Turns cents into the value the store's driver binds for money. Raw currency has four
        // decimals, hence the factor 100: 9800 cents become raw 980000, which is 98.00.
        const auto m = [&store](qint64 cents) {
            return store.driver().moneyValue(Currency::fromRaw(cents * 100));
        };
        QSqlDatabase db = store.database();
        // One transaction spans the roughly 112,000 inserts below. Without it SQLite would commit
        // after each statement, and seeding would take far longer.
        db.transaction();
        const QStringList workers = seedColumn(
            db, u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        // The technician of a line is picked with n % workers.size(), which would divide by zero
        // on an empty list.
        if (workers.isEmpty())
            throw std::runtime_error("bench: the demo shop has no workers");
        // The statements are prepared once and run again with new values. Placeholders are
        // positional, so the addBindValue calls below must keep the order of the columns that hold
        // a question mark; columns with a literal such as '001' take no value.
        QSqlQuery checkout(db), pay(db), bill(db), line(db), tech(db), sup(db), supPay(db);
        checkout.prepare(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_USERID, F_TYPE, "
                         u"F_CONSUME, F_REBATEMONEY, F_TICKET, F_EARNEST, F_ODDMENT, "
                         u"F_GATHERINGSUM) VALUES (?, '001', ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        pay.prepare(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) "
                    u"VALUES (?, ?, ?, ?)"_s);
        bill.prepare(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_AMOUNT, F_USERID, "
                     u"F_CHECKOUTID) VALUES (?, '001', ?, 1, 'admin', ?)"_s);
        line.prepare(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                     u"F_RECEIVABLESUM, F_GATHERINGSUM, F_USERID, F_ISTIME) VALUES (?, ?, ?, ?, ?, "
                     u"?, ?, 'admin', 0)"_s);
        tech.prepare(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                     u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_ISADDCLOCK, F_MONEY, F_DEDUCT) "
                     u"VALUES (?, ?, ?, '01', ?, ?, 0, ?, ?)"_s);
        sup.prepare(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_SHOPID, F_CLIENTID, "
                    u"F_DATETIME, F_MONEY, F_CANCOSTMONEY, F_USERID, F_TYPE, F_SUPPLEMENTTYPE) "
                    u"VALUES (?, ?, '001', 'A0000001', ?, ?, ?, 'admin', '现金', ?)"_s);
        supPay.prepare(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_TYPE, F_Money, "
                       u"F_SUPPLEMENTID) VALUES (?, '现金', ?, ?)"_s);
        // QSqlQuery::exec reports failure by returning false. Throwing here stops the seeding at
        // the first bad row instead of leaving a smaller month to be measured.
        const auto run = [](QSqlQuery& q) {
            if (!q.exec())
                throw std::runtime_error(q.lastError().text().toStdString());
        };
        const QStringList users{u"admin"_s, u"cashier"_s, u"前台"_s};
        for (int n = 0; n < kCheckouts; ++n) {
            const QString id = u"BK%1"_s.arg(n, 6, 10, QChar(u'0'));
            // Spreads the checkouts over 1 to 28 February and the hours 10:00 to 23:59. For n = 29
            // that is day index 1, hour 10 + 1 and minute 29: 2 February, 11:29. No time falls
            // before 08:00, where the business day starts, so calendar day and business day agree
            // and the report has exactly 28 days.
            const QDateTime at(kMonth.addDays(n % 28), QTime(10 + n / 28 % 14, n % 60));
            // In cents: 98.00 to 137.00 in steps of 1.00. Every fourth checkout gets 5.00 off, so
            // n = 0 consumes 98.00 and owes 93.00.
            const qint64 consume = 9800 + n % 40 * 100;
            const qint64 rebate = n % 4 == 0 ? 500 : 0;
            const qint64 due = consume - rebate;
            checkout.addBindValue(id);
            checkout.addBindValue(at);
            checkout.addBindValue(users[n % 3]);
            checkout.addBindValue(n % 2 ? u"现金,储值卡"_s : u"银行卡"_s);
            checkout.addBindValue(m(consume));
            checkout.addBindValue(m(rebate));
            checkout.addBindValue(m(0));
            checkout.addBindValue(m(0));
            checkout.addBindValue(m(0));
            checkout.addBindValue(m(due));
            run(checkout);
            // The payments add up to the amount due. An odd n pays 20.00 in cash and the rest by
            // stored value, for n = 1 that is 20.00 and 79.00; the rest cannot turn negative
            // because due is never below 93.00. An even n pays once, which gives 30,000 payments
            // for 20,000 checkouts.
            const QList<std::pair<QString, qint64>> pays =
                n % 2 ? QList<std::pair<QString, qint64>>{{u"现金"_s, 2000},
                                                          {u"储值卡"_s, due - 2000}}
                      : QList<std::pair<QString, qint64>>{{u"银行卡"_s, due}};
            int p = 0;
            for (const auto& [type, amount] : pays) {
                // The counter keeps the ids of a split payment apart: BK000001-P1 and BK000001-P2.
                pay.addBindValue(QString(id + u"-P"_s + QString::number(++p)));
                pay.addBindValue(id);
                pay.addBindValue(type);
                pay.addBindValue(m(amount));
                run(pay);
            }
            const QString receive = u"BR%1"_s.arg(n, 6, 10, QChar(u'0'));
            bill.addBindValue(receive);
            // The bill is opened an hour before its checkout. The earliest is 09:00, still after
            // the 08:00 start, so bill and checkout share a business day.
            bill.addBindValue(at.addSecs(-3600));
            bill.addBindValue(id);
            run(bill);
            const QString lineId = receive + u"-1"_s;
            line.addBindValue(lineId);
            line.addBindValue(receive);
            // Cycles through the goods 0001 to 0016, so the lines are spread evenly over 16 items.
            line.addBindValue(u"%1"_s.arg(1 + n % 16, 4, 10, QChar(u'0')));
            // The amount column goes through the same conversion as money, so 100 stands for a
            // quantity of 1.
            line.addBindValue(m(100));
            line.addBindValue(m(consume));
            line.addBindValue(m(consume));
            line.addBindValue(m(due));
            run(line);
            tech.addBindValue(QString(lineId + u"-W"_s));
            tech.addBindValue(lineId);
            tech.addBindValue(receive);
            // Hands out the lines to the technicians in turn, so with more lines than technicians
            // none is left without work.
            tech.addBindValue(workers[n % workers.size()]);
            tech.addBindValue(n % 4 == 0 ? 1 : 0);
            tech.addBindValue(m(consume));
            // 30 % of the consumption. The cents are multiples of 100, so the integer division
            // loses nothing: 9800 * 3 / 10 = 2940, or 29.40.
            tech.addBindValue(m(consume * 3 / 10));
            run(tech);
        }
        // A recharge takes 500.00 and credits 600.00, with one cash payment of 500.00. Every fifth
        // is of the type 新增, 200 in all, and the other 800 are 续充.
        for (int n = 0; n < 1000; ++n) {
            const QString id = u"BS%1"_s.arg(n, 5, 10, QChar(u'0'));
            sup.addBindValue(900000 + n);
            sup.addBindValue(id);
            sup.addBindValue(QDateTime(kMonth.addDays(n % 28), QTime(12, n % 60)));
            sup.addBindValue(m(50000));
            sup.addBindValue(m(60000));
            sup.addBindValue(n % 5 ? u"续充"_s : u"新增"_s);
            run(sup);
            supPay.addBindValue(QString(id + u"-P"_s));
            supPay.addBindValue(m(50000));
            supPay.addBindValue(id);
            run(supPay);
        }
        // The category table shows every sub-class of the shop.
        QSqlQuery shown(db);
        // Inserts one row per sub-class straight from T_GOODSTYPE1, with the shop's id in front of
        // the key, so the number of category columns follows the demo data.
        if (!shown.exec(u"INSERT INTO T_ReportUseGoodsType1 (F_ID, F_SHOPID, F_GOODSTYPE1, "
                        u"F_IsReportView) SELECT '001-' || F_ID, '001', F_ID, 1 FROM "
                        u"T_GOODSTYPE1"_s))
            throw std::runtime_error(shown.lastError().text().toStdString());
        db.commit();
    }
};

// Target: the month's business report of the shop by business day over loopback SQLite
// under 300 ms.
void BM_GetBusinessReportOfAMonth(benchmark::State& state)
{
    // Fetching the fixture here keeps its seeding out of the timed loop.
    TBusinessReportRuleClient p(ReportMonth::get().conn.get());
    int rows = 0;
    for (auto _ : state) {
        TClientDataSet ds;
        // A new dataset is filled on each pass, so the time covers the query, the transfer and the
        // unpacking of the rows. The period runs from 08:00 on 1 February to 07:59:59 on 1 March,
        // and the two time strings repeat those limits; they need to change together to keep 28
        // whole business days.
        ds.SetData(p.GetBusinessReport(
            TDateTime::fromDateTime(QDateTime(kMonth, QTime(8, 0))),
            TDateTime::fromDateTime(QDateTime(kMonth.addMonths(1), QTime(7, 59, 59))),
            u"08:00:00"_s, u"07:59:59"_s, u"'001'"_s, QString(), QString(), true, false, false));
        rows = ds.RecordCount();
    }
    // Checked outside the loop, so the test costs no measured time. SkipWithError marks the run as
    // failed, so its time is not taken for a valid result.
    if (rows != 28)
        state.SkipWithError("the month's business report does not hold its 28 days");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GetBusinessReportOfAMonth)->Unit(benchmark::kMillisecond);

// The month's clock totals of the shop's 80 technicians, by day as the daily clock
// statistics ask (aIsTotal false), or for the whole month.
void clockTotals(benchmark::State& state, bool aIsTotal)
{
    TBusinessReportRuleClient p(ReportMonth::get().conn.get());
    int rows = 0;
    for (auto _ : state) {
        TClientDataSet ds;
        // This call takes dates and times of day as separate strings, unlike the business report.
        // Together they describe the same period, 1 February 08:00 to 1 March 07:59:59.
        ds.SetData(p.GetWorkerTotalClockReport(u"2026-02-01"_s, u"2026-03-01"_s, u"08:00:00"_s,
                                               u"07:59:59"_s, u"'001'"_s, QString(), true, true,
                                               false, 0, aIsTotal, true));
        rows = ds.RecordCount();
    }
    // For the whole month a technician has a single row, so the count must be exactly 80. By day a
    // technician can appear once per day, so 80 is only the lower limit.
    if (aIsTotal ? rows != 80 : rows < 80)
        state.SkipWithError("the month's clock totals do not hold the 80 technicians");
    state.counters["rows"] = rows;
}

// Target: under 400 ms.
void BM_GetWorkerTotalClockReportOfAMonth(benchmark::State& state)
{
    clockTotals(state, false);
}
BENCHMARK(BM_GetWorkerTotalClockReportOfAMonth)->Unit(benchmark::kMillisecond);

// Target: under 400 ms.
void BM_GetWorkerTotalClockReportOfAMonthTotal(benchmark::State& state)
{
    clockTotals(state, true);
}
BENCHMARK(BM_GetWorkerTotalClockReportOfAMonthTotal)->Unit(benchmark::kMillisecond);

// The category table's rows and columns, each iteration one read of it into aTable.
template <class Read>
void timeCategoryTables(benchmark::State& state, TClientDataSet& aTable, int aMinRows, int aMaxRows,
                        Read aRead)
{
    // aRead must fill the very dataset passed as aTable, since the counts below are taken from it
    // and not from a return value.
    for (auto _ : state)
        aRead();
    // A table that was never opened counts as zero rows and columns. It then fails the check below
    // instead of being asked for a count while closed.
    const int rows = aTable.Active() ? aTable.RecordCount() : 0;
    const int columns = aTable.Active() ? aTable.FieldCount() : 0;
    // Eight sub-classes, the total and the guests: more than 12 columns.
    if (rows < aMinRows || rows > aMaxRows || columns < 12)
        state.SkipWithError("the category table does not hold its rows");
    state.counters["rows"] = rows;
    state.counters["columns"] = columns;
}

// Target: the category table of the month's 20,000 checkouts (more than a year of a busy
// shop) by business day under 800 ms.
void BM_GetConsumeAnalyseOfAMonth(benchmark::State& state)
{
    TBusinessReportRuleClient p(ReportMonth::get().conn.get());
    TClientDataSet ds;
    // Both limits are 28 because the seeded checkouts touch all 28 business days of the month and
    // no other. The dataset lives outside the lambda so that its rows can still be counted after
    // the last read.
    timeCategoryTables(state, ds, 28, 28, [&] {
        ds.SetData(p.GetConsumeAnalyse(
            TDateTime::fromDateTime(QDateTime(kMonth, QTime(8, 0))),
            TDateTime::fromDateTime(QDateTime(kMonth.addMonths(1), QTime(7, 59, 59))),
            u"08:00:00"_s, u"07:59:59"_s, u"'001'"_s, QString(), true, false));
    });
}
BENCHMARK(BM_GetConsumeAnalyseOfAMonth)->Unit(benchmark::kMillisecond);

// A chain of ten shops as the business-flow list's row actions and the category report meet
// it: shop 001 with a year of 20,000 checkouts (50,000 lines, two technicians on each), the nine
// others with a year of 8,000 (20,000 lines, one technician on each). The lines are spread over
// the demo's items of eight sub-classes, every fourth technician named, and each shop's reports
// show every sub-class. Beside the history, yesterday's checkout of 20 lines in four rooms,
// paid in cash and by bank card: the receipt the cashier reprints.
constexpr int kChainShops = 10;
constexpr int kReprintLines = 20;
// Seeding writes the checkout under this id and the reprint benchmark locates it by the same id;
// its two payments add -1 and -2.
const QString kReprintID = u"BKREPRINT20"_s;

// Stands for a logged-in station: a server, a program folder and the shared data modules that the
// windows read their look-up lists from. Those modules and the shop globals belong to the whole
// process, so the destructor clears them again.
struct TakingChain : BenchFixture<TakingChain>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> station;

    TakingChain() : bench(chain(), 4, 10000, &seed)
    {
        // Has to come before the look-up lists, which are stored in the shared data modules the
        // station brings.
        station = adminStationOfShop001(folder.path());
        // The station's look-up lists the receipt and the shop chooser read, as its login
        // loads them.
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
        CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
        CdsDSSM->cdsHandBrand->SetData(THandBrandRuleClient().GetByShopIDForSearch(QString()));
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        CdsDSSM->cdsWorkerNameList->SetData(TWorkerRuleClient().GetWorkerList(true));
        CdsDSSM->cdsVCardType->SetData(TCardTypeRuleClient().GetVAll(true));
        BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(2, true, false));
        BaseDSSM->cdsT_CHECKOUTTYPE->SetData(TBaseInfoRuleClient().GetAll(9, true, true));
        // The shipped receipt in the station's folder.
        QDir(folder.path()).mkpath(u"Report"_s);
        // The Report folder is made first because QFile::copy does not create missing directories.
        // The reprint benchmark later points the print code at this folder.
        QFile::copy(QStringLiteral(KIV_BENCH_TEMPLATES_PARENT "/Report/CheckOut.frf"),
                    folder.filePath(u"Report/CheckOut.frf"_s));
    }
    ~TakingChain()
    {
        // The station goes before the globals are emptied, and the members that follow, the folder
        // and the server, are destroyed after this body.
        station.reset();
        gShopID.clear();
        gShopList.clear();
        gPopedomValue.clear();
        windowServices().programFolder = {};
    }
    TakingChain(const TakingChain&) = delete;
    TakingChain& operator=(const TakingChain&) = delete;

    static DemoShopOptions chain()
    {
        DemoShopOptions o = oneShopOfWorkers(15);
        o.shops = kChainShops;
        o.workersPerShop = 10;
        return o;
    }
    // Gives the quoted, comma-separated list that the report filters take: shops(2) returns
    // '001','002'.
    static QString shops(int aCount)
    {
        QStringList ids;
        for (int s = 1; s <= aCount; ++s)
            ids << u"'%1'"_s.arg(s, 3, 10, QChar(u'0'));
        return ids.join(u',');
    }
    // Yesterday at 21:30 by the program's clock. Seeding and the reprint benchmark both ask for
    // it, so the receipt is found by the time it was stored under.
    static QDateTime reprintMoment()
    {
        return QDateTime(Clock::currentDateTime().date().addDays(-1), QTime(21, 30));
    }
    // Returns the first column of the result as text, in the query's order; no rows give an empty
    // list.
    static QStringList column(Store& store, const QString& aSql)
    {
        QSqlQuery q = store.exec(aSql);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    static void seed(Store& store)
    {
        for (int s = 1; s <= kChainShops; ++s) {
            ShopHistory h;
            h.shop = u"%1"_s.arg(s, 3, 10, QChar(u'0'));
            // Shop 001 keeps the default checkouts and technicians per line of ShopHistory, and
            // only the other nine are made smaller. Recharges and current records are turned off
            // for all ten.
            if (s > 1) {
                h.checkouts = 8000;
                h.techniciansPerLine = 1;
            }
            h.recharges = 0;
            h.currentRecords = 0;
            h.addTo(store);
        }
        StoreTransaction t(store);
        const QStringList goods = column(store, u"SELECT F_ID FROM T_GOODS ORDER BY F_ID"_s);
        // The receipt takes goods[l] for its 20 lines, so a shorter list would be indexed past its
        // end.
        if (goods.size() < kReprintLines)
            throw std::runtime_error("bench: the demo chain has too few items");
        // Each remainder of rowid by the number of items is handled once, so each line is given
        // one item and the items are used about equally. These updates touch whole tables and must
        // run before the receipt is inserted, or they would overwrite its items, named flags and
        // guest counts.
        for (int g = 0; g < goods.size(); ++g)
            store.exec(u"UPDATE T_CONSUME SET F_GOODSID = ? WHERE rowid % ? = ?"_s,
                       {goods[g], int(goods.size()), g});
        store.exec(u"UPDATE T_CONSUMEWORKER SET F_ISNAMED = 1 WHERE rowid % 4 = 0"_s);
        store.exec(u"UPDATE T_RECEIVE SET F_AMOUNT = 2, F_MALEAMOUNT = 1 WHERE rowid % 3 = 0"_s);
        // Pairs each shop with each sub-class, and the key joins both ids so that it stays unique
        // across the chain.
        store.exec(u"INSERT INTO T_ReportUseGoodsType1 (F_ID, F_SHOPID, F_GOODSTYPE1, "
                   u"F_IsReportView) SELECT s.F_ID || '-' || t.F_ID, s.F_ID, t.F_ID, 1 FROM "
                   u"T_SHOP s CROSS JOIN T_GOODSTYPE1 t"_s);

        const QStringList rooms = column(
            store, u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID LIMIT 4"_s);
        const QStringList tags = column(
            store, u"SELECT F_ID FROM T_HANDBRAND WHERE F_SHOPID = '001' ORDER BY F_ID LIMIT 4"_s);
        const QStringList technicians = column(
            store, u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        // The loops below index four rooms and four tags directly and divide by the number of
        // technicians, so a short list has to stop the seeding here.
        if (rooms.size() < 4 || tags.size() < 4 || technicians.isEmpty())
            throw std::runtime_error("bench: shop 001 lacks rooms, hand tags or technicians");
        // Takes whole yuan, not cents: money(88) is 88.00.
        const auto money = [&store](qint64 yuan) {
            return store.driver().moneyValue(Currency(yuan));
        };
        const QDateTime at = reprintMoment();
        QStringList bills;
        for (int b = 0; b < 4; ++b) {
            bills << u"BRREPRINT%1"_s.arg(b + 1);
            store.write(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, "
                        u"F_DATETIME, F_AMOUNT, F_MALEAMOUNT, F_USERID, F_CHECKOUTID) VALUES (?, "
                        u"'001', ?, ?, ?, 2, 1, 'admin', ?)"_s,
                        {bills.last(), rooms[b], tags[b], at.addSecs(-7200), kReprintID});
        }
        qint64 due = 0;
        for (int l = 0; l < kReprintLines; ++l) {
            // Prices rise from 88 to 278, so the 20 lines sum to 3,660. The sum is collected here
            // because the checkout and its payments are written from it afterwards.
            const qint64 price = 88 + 10 * l;
            due += price;
            const QString line = u"BCREPRINT%1"_s.arg(l + 1, 2, 10, QChar(u'0'));
            const QString bill = bills[l / 5];
            store.write(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, "
                        u"F_AMOUNT, F_RECEIVABLESUM, F_GATHERINGSUM, F_USERID, F_ENTERDATETIME, "
                        u"F_STARTDATETIME, F_ENDDATETIME, F_STATE) VALUES (?, ?, ?, ?, ?, ?, ?, "
                        u"'admin', ?, ?, ?, '正常')"_s,
                        {line, bill, goods[l], money(price), money(1), money(price), money(price),
                         at.addSecs(-7200), at.addSecs(-7200), at.addSecs(-1800)});
            store.write(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                        u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, "
                        u"F_DEDUCTTYPE, F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH, F_ENTERDATETIME) "
                        u"VALUES (?, ?, ?, '01', ?, ?, ?, ?, '1', 0, 0, ?)"_s,
                        {QString(line + u"-W"_s), line, bill, technicians[l % technicians.size()],
                         l % 3 == 0 ? 1 : 0, money(1), money(1), at.addSecs(-7200)});
        }
        // The bills all carry this checkout's id, and the checkout names them in turn in
        // F_RECEIVEID, joined by spaces.
        store.write(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_CONSUME, "
                    u"F_GATHERING, F_GATHERINGSUM, F_CLIENTCANCOSTMONEY, F_RECEIVEID, F_ROOMID, "
                    u"F_TYPE, F_USERID) VALUES (?, '001', ?, ?, ?, ?, ?, ?, ?, '现金|银行卡', "
                    u"'admin')"_s,
                    {kReprintID, at, money(due), money(due), money(due), money(0), bills.join(u' '),
                     rooms[0]});
        // 200 in cash and the remaining 3,460 by bank card, so the two payments equal the amount
        // due.
        store.write(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) "
                    u"VALUES (?, ?, '现金', ?)"_s,
                    {QString(kReprintID + u"-1"_s), kReprintID, money(200)});
        store.write(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) "
                    u"VALUES (?, ?, '银行卡', ?)"_s,
                    {QString(kReprintID + u"-2"_s), kReprintID, money(due - 200)});
        t.commit();
    }
};

// The fixture, with the process-wide pool on its server (the month's fixture made after it
// would have taken it).
TakingChain& takingChain()
{
    TakingChain& f = TakingChain::get();
    // Repeated on each call rather than done once in the constructor, because another fixture may
    // have taken the pool since. The server settings match those in the constructor.
    f.bench.takePool(4, 10000);
    gShopID = u"001"_s;
    gShopList = TakingChain::shops(kChainShops);
    return f;
}

// "结账单补打" on yesterday's checkout of 20 lines in the business-flow list: from the click
// (the list's row read) to the receipt's pages prepared, with the checkout read again from the
// server and the print counted there. Target: under 150 ms.
void BM_CheckoutReprint20Lines(benchmark::State& state)
{
    TakingChain& f = takingChain();
    // A copy of the settings, since the next lines change the global ones; the scope guard below
    // puts them back.
    const TShopWorkerQueueParameter parameters = gShopWorkerQueueParameter;
    gShopWorkerQueueParameter.EnableNewCheckout = false;
    gShopWorkerQueueParameter.IsUseReportPrintCount = true;
    TCashPrintBehavior::SetAppPath(f.folder.path());
    // The list's row as the window builds it from the server's rows of that minute.
    TClientDataSet list(u"cdsCheckOut"_s);
    TTakingReportLogic::CreateList(
        list, TTakingReportLogic::PayTypeFields(TTakingReportLogic::ConfiguredPayTypes()));
    const QDateTime at = TakingChain::reprintMoment();
    // Asks for one minute either side of the checkout, 21:29 to 21:31, so the list stays small and
    // the server query need not read a whole day.
    TTakingReportLogic::Build(list,
                              TTakingReportLogic::FetchCheckouts(
                                  at.addSecs(-60).toString(TReportFrameLogic::DateTimeFormat),
                                  at.addSecs(60).toString(TReportFrameLogic::DateTimeFormat),
                                  u"'001'"_s, QString(), QString(), false),
                              true, 100);
    // Besides testing that the row is there, Locate moves the cursor onto it, and FromList then
    // reads the list at that position.
    if (!list.Locate(u"F_ID"_s, OleVariant(kReprintID))) {
        state.SkipWithError("the business-flow list does not hold the checkout");
        return;
    }
    qsizetype pages = 0;
    QStringList memos;
    // Receives the prepared report in place of the normal output, so no window or printer is
    // involved. The memos are cleared on each call and therefore hold the text of the last print
    // alone.
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob&) {
        pages = aReport.Prepared().pages.size();
        memos.clear();
        for (const TPreparedPage& page : aReport.Prepared().pages)
            for (const TPreparedObject& o : page.objects)
                memos << o.lines.join(u' ');
        return true;
    });
    // The handler above refers to pages and memos. The guard is declared after them and so runs
    // before they are destroyed, which removes the handler while its references are still valid.
    const auto done = qScopeGuard([&parameters] {
        TReportOutput::SetOutput({});
        TCashPrintBehavior::SetAppPath({});
        gShopWorkerQueueParameter = parameters;
    });
    // The receipt was counted when it was first printed, at the checkout.
    TReportPrintRuleClient().AddPrintLog(u"001"_s, u"CheckOutID"_s, QString(), kReprintID,
                                         u"admin"_s);
    for (auto _ : state) {
        if (!TCheckoutReprint::ReprintCheckOutReceipt(nullptr, TCheckoutReprintRow::FromList(list),
                                                      false)) {
            state.SkipWithError("the reprint showed nothing");
            return;
        }
    }
    // The pages, with the count of this print on them.
    const QString text = memos.join(u'\n');
    if (pages == 0 || !text.contains(u"次打印"_s))
        state.SkipWithError("the reprint's pages lack the print count");
    state.counters["pages"] = double(pages);
    state.counters["memos"] = double(memos.size());
}
// Measured in wall-clock time because the reprint waits for the server, and waiting does not show
// up in this thread's CPU time. UseRealTime also adds /real_time to the benchmark's name, which
// the goal in main has to match.
BENCHMARK(BM_CheckoutReprint20Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

// "营业分类统计报表" loading its table on "刷新" ("营业分类" templates aside): arg 1 the year of
// shop 001 by business day (the one shop checked), arg 10 the last month of the ten shops
// totalled per shop. Targets: under 800 ms and 1 s.
void BM_CategoryTable(benchmark::State& state)
{
    // Called for its effect: the window built below needs the pool and the shop globals in place.
    takingChain();
    const int shops = int(state.range(0));
    TTakingDetailReporTForm window;
    // Checks the first shops entries and clears the rest, so argument 1 leaves one shop and
    // argument 10 the whole chain.
    for (int i = 0; i < window.cxccbShop->ItemCount(); ++i)
        window.cxccbShop->SetChecked(i, i < shops);
    if (window.CheckedShopCount() != shops) {
        state.SkipWithError("the shop chooser does not hold the chain");
        return;
    }
    const QDateTime now = Clock::currentDateTime();
    // 366 days back for one shop, 30 days for the chain, both ending now.
    window.dbdtehStart->SetText(
        now.addDays(shops == 1 ? -366 : -30).toString(TReportFrameLogic::DateTimeFormat));
    window.dbdtehEnd->SetText(now.toString(TReportFrameLogic::DateTimeFormat));
    // A row per business day of the year (the first and last may be cut), or per shop.
    timeCategoryTables(state, window.cdsTakingDetail, shops == 1 ? 365 : shops,
                       shops == 1 ? 367 : shops, [&] { window.Refresh(); });
}
BENCHMARK(BM_CategoryTable)->Arg(1)->Arg(kChainShops)->Unit(benchmark::kMillisecond)->UseRealTime();

// "导  出" of the business-flow list's 2,000 rows for the mall's sales interface, one in four a
// stored-value checkout (skipped): the lines made and the file written in GBK. Target: under
// 100 ms.
void BM_MallExport2000Rows(benchmark::State& state)
{
    TClientDataSet list(u"cdsCheckOut"_s);
    TTakingReportLogic::CreateList(
        list, TTakingReportLogic::PayTypeFields({u"微信"_s, u"支付宝"_s, u"团购券"_s}));
    const QString types[] = {u"现金"_s, u"银行卡"_s, u"储值卡"_s, u"现金|微信"_s};
    list.DisableControls();
    // The types repeat every four rows, so 500 of the 2,000 are stored-value checkouts and 1,500
    // remain for the export. Amounts run from 98.00 to 137.00.
    for (int i = 0; i < 2000; ++i) {
        const Currency due = Currency::fromRaw((9800 + i % 40 * 100) * 100);
        list.Append();
        list.SetFieldValue(u"F_ID", OleVariant(u"2031-%1"_s.arg(i + 1, 6, 10, QChar(u'0'))));
        list.SetFieldValue(u"F_TYPE", OleVariant(types[i % 4]));
        list.SetFieldValue(u"F_SHOPID", OleVariant(u"001"_s));
        list.SetFieldValue(u"F_RECEIVEID", OleVariant(u"R%1"_s.arg(i + 1)));
        list.SetFieldValue(u"F_ROOMID", OleVariant(QString::number(100 + i % 30)));
        list.SetFieldValue(u"F_CONSUME", OleVariant(due));
        list.SetFieldValue(u"F_GATHERING", OleVariant(due));
        list.SetFieldValue(u"F_PRACTICESUM", OleVariant(due));
        // The payment goes to the stored-value column for that type and to the cash column for the
        // other three.
        list.SetFieldValue(types[i % 4] == u"储值卡"_s ? u"储值卡" : u"现金", OleVariant(due));
        list.Post();
    }
    list.EnableControls();
    // Appending leaves the cursor on the last row, so it is set back to the start before the
    // export.
    list.First();
    QTemporaryDir out;
    RecordingMessageBox boxes;
    const TTakingMallExport::TSettings settings{u"店铺01"_s, u"POS1"_s, u"G9"_s};
    // Answers the question for a target folder with the temporary directory, so no dialog opens.
    const auto chooseFolder = [&out](QWidget*, const QString&) { return out.path(); };
    for (auto _ : state) {
        // Emptied on each pass so that recorded messages do not build up over the iterations.
        boxes.clear();
        if (!TTakingMallExport::Export(nullptr, list, settings, chooseFolder)) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    // Derives the name again from the same folder, shop id and date, as the export is not asked
    // where it wrote.
    const QString file =
        TTakingMallExport::FileName(out.path(), settings.ShopID, Clock::currentDateTime().date());
    QFile written(file);
    qsizetype lines = 0;
    // A file that cannot be opened leaves the count at 0 and fails the check. Lines are counted by
    // their CRLF endings; a total of 1,500 after several passes also shows that the file is
    // replaced and not appended to.
    if (written.open(QIODevice::ReadOnly))
        lines = written.readAll().count("\r\n");
    if (lines != 1500)
        state.SkipWithError("the export does not hold the 1,500 listed checkouts");
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_MallExport2000Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, because the platform plugin is chosen there.
    // The offscreen plugin lets the window benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The function passed here releases both fixtures, so that the station and the servers need
    // not wait for static destruction, after app is gone. Goals are in milliseconds and keyed by
    // the full benchmark name, so arguments and the /real_time suffix are part of the key.
    return runWithGoals(argc, argv, {}, {},
                        [] {
                            TakingChain::instance().reset();
                            ReportMonth::instance().reset();
                        },
                        {{"BM_GetBusinessReportOfAMonth", 300},
                         {"BM_GetWorkerTotalClockReportOfAMonth", 400},
                         {"BM_GetConsumeAnalyseOfAMonth", 800},
                         {"BM_CheckoutReprint20Lines/real_time", 150},
                         {"BM_CategoryTable/1/real_time", 800},
                         {"BM_CategoryTable/10/real_time", 1000},
                         {"BM_MallExport2000Rows", 100}});
}
