#include "BenchRatio.h"
#include "BenchServer.h"
#include "proxies/BusinessReportRuleClient.h"

#include "dataset/ClientDataSet.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "rpc/RpcClient.h"

#include <QGuiApplication>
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

TClientDataSet& lines()
{
    static TClientDataSet cds(u"cdsLines"_s);
    if (!cds.Active()) {
        cds.AddFields(
            parseFieldDefs(u"F_ID S20, F_TYPE S20, F_ROOMID S10, F_NAME S40, F_MONEY N15.2"_s));
        cds.CreateDataSet();
        cds.DisableControls();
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
    for (auto _ : state) {
        report.PrepareReport();
        benchmark::DoNotOptimize(report.Prepared().pages.size());
    }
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
    TClientDataSet checkout;
    checkout.AddFields(parseFieldDefs(u"F_ID S20"_s));
    checkout.CreateDataSet();
    checkout.AppendRecord({u"001-0000000123"_s});
    TClientDataSet consume;
    consume.AddFields(parseFieldDefs(u"F_NAME S40, F_MONEY N15.2"_s));
    consume.CreateDataSet();
    for (int i = 0; i < 8; ++i)
        consume.AppendRecord({u"足疗%1"_s.arg(i), Currency(98 + i)});
    TReport report;
    report.LoadFromXml(QByteArray(kReceipt), u"结账单"_s);
    report.BindDataSet(u"frCheckOut"_s, &checkout);
    report.BindDataSet(u"frConsume"_s, &consume);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"receipt.pdf"_s);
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
constexpr int kCheckouts = 20000;

struct ReportMonth : BenchFixture<ReportMonth>
{
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;

    ReportMonth() : bench(chain(), 1, 1000, &seed) { conn = bench.connect(); }
    static DemoShopOptions chain() { return oneShopOfWorkers(30); }
    static void seed(Store& store)
    {
        const auto m = [&store](qint64 cents) {
            return store.driver().moneyValue(Currency::fromRaw(cents * 100));
        };
        QSqlDatabase db = store.database();
        db.transaction();
        const QStringList workers = seedColumn(
            db, u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        if (workers.isEmpty())
            throw std::runtime_error("bench: the demo shop has no workers");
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
        const auto run = [](QSqlQuery& q) {
            if (!q.exec())
                throw std::runtime_error(q.lastError().text().toStdString());
        };
        const QStringList users{u"admin"_s, u"cashier"_s, u"前台"_s};
        for (int n = 0; n < kCheckouts; ++n) {
            const QString id = u"BK%1"_s.arg(n, 6, 10, QChar(u'0'));
            const QDateTime at(kMonth.addDays(n % 28), QTime(10 + n / 28 % 14, n % 60));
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
            const QList<std::pair<QString, qint64>> pays =
                n % 2 ? QList<std::pair<QString, qint64>>{{u"现金"_s, 2000},
                                                          {u"储值卡"_s, due - 2000}}
                      : QList<std::pair<QString, qint64>>{{u"银行卡"_s, due}};
            int p = 0;
            for (const auto& [type, amount] : pays) {
                pay.addBindValue(QString(id + u"-P"_s + QString::number(++p)));
                pay.addBindValue(id);
                pay.addBindValue(type);
                pay.addBindValue(m(amount));
                run(pay);
            }
            const QString receive = u"BR%1"_s.arg(n, 6, 10, QChar(u'0'));
            bill.addBindValue(receive);
            bill.addBindValue(at.addSecs(-3600));
            bill.addBindValue(id);
            run(bill);
            const QString lineId = receive + u"-1"_s;
            line.addBindValue(lineId);
            line.addBindValue(receive);
            line.addBindValue(u"%1"_s.arg(1 + n % 16, 4, 10, QChar(u'0')));
            line.addBindValue(m(100));
            line.addBindValue(m(consume));
            line.addBindValue(m(consume));
            line.addBindValue(m(due));
            run(line);
            tech.addBindValue(QString(lineId + u"-W"_s));
            tech.addBindValue(lineId);
            tech.addBindValue(receive);
            tech.addBindValue(workers[n % workers.size()]);
            tech.addBindValue(n % 4 == 0 ? 1 : 0);
            tech.addBindValue(m(consume));
            tech.addBindValue(m(consume * 3 / 10));
            run(tech);
        }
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
    TBusinessReportRuleClient p(ReportMonth::get().conn.get());
    int rows = 0;
    for (auto _ : state) {
        TClientDataSet ds;
        ds.SetData(p.GetBusinessReport(
            TDateTime::fromDateTime(QDateTime(kMonth, QTime(8, 0))),
            TDateTime::fromDateTime(QDateTime(kMonth.addMonths(1), QTime(7, 59, 59))),
            u"08:00:00"_s, u"07:59:59"_s, u"'001'"_s, QString(), QString(), true, false, false));
        rows = ds.RecordCount();
    }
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
        ds.SetData(p.GetWorkerTotalClockReport(u"2026-02-01"_s, u"2026-03-01"_s, u"08:00:00"_s,
                                               u"07:59:59"_s, u"'001'"_s, QString(), true, true,
                                               false, 0, aIsTotal, true));
        rows = ds.RecordCount();
    }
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

// Target: the category table of the month's 20,000 checkouts (more than a year of a busy
// shop) by business day under 800 ms.
void BM_GetConsumeAnalyseOfAMonth(benchmark::State& state)
{
    TBusinessReportRuleClient p(ReportMonth::get().conn.get());
    int rows = 0;
    int columns = 0;
    for (auto _ : state) {
        TClientDataSet ds;
        ds.SetData(p.GetConsumeAnalyse(
            TDateTime::fromDateTime(QDateTime(kMonth, QTime(8, 0))),
            TDateTime::fromDateTime(QDateTime(kMonth.addMonths(1), QTime(7, 59, 59))),
            u"08:00:00"_s, u"07:59:59"_s, u"'001'"_s, QString(), true, false));
        rows = ds.RecordCount();
        columns = ds.FieldCount();
    }
    if (rows != 28 || columns < 12)
        state.SkipWithError("the category table does not hold the month's 28 days");
    state.counters["rows"] = rows;
    state.counters["columns"] = columns;
}
BENCHMARK(BM_GetConsumeAnalyseOfAMonth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runWithGoals(argc, argv, {}, {}, [] { ReportMonth::instance().reset(); },
                        {{"BM_GetBusinessReportOfAMonth", 300},
                         {"BM_GetWorkerTotalClockReportOfAMonth", 400},
                         {"BM_GetConsumeAnalyseOfAMonth", 800}});
}
