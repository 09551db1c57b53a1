#include "BenchRatio.h"
#include "BenchServer.h"
#include "ShopHistory.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.CashPro.FormHelper.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/GoodsRuleClient.h"
#include "core/AppServer.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "store/DemoShop.h"
#include "store/Store.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GetSaveAllRule.h"
#include "MessageBox.h"
#include "dataset/ClientDataSet.h"
#include "rpc/RpcClient.h"

#ifdef KIV_BENCH_BROWSER_LOGIC
#include "Receive/ReceiveBrowseLogic.h"
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The server on loopback over one shop of 300 rooms with 200 open bills and
// 1,000 lines, as a busy evening leaves it.
struct BillShop : BenchFixture<BillShop>
{
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;

    BillShop() : bench(chain(), 1, 1000)
    {
        conn = bench.connect();
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 300;
        o.handTagsPerShop = 300;
        o.workersPerShop = 60;
        o.members = 0;
        o.openBillsPerShop = 200;
        o.linesPerShop = 1000;
        return o;
    }
};

TDateTime now()
{
    return TDateTime::fromDateTime(Clock::currentDateTime());
}

// The change set order entry sends for a new bill: the receive, a line for each technician
// with his technician line and a rotation statistic.
OleVariant newBill(TConsumeRuleClient& c, TReceiveRuleClient& r, const QString& bill,
                   const QStringList& technicians)
{
    const int n = bill.mid(2).toInt();
    TClientDataSet receive, lines, workers, stats;
    receive.SetData(r.GetByID(u"-1"_s));
    receive.Append();
    receive.FieldByName(u"F_ID")->SetAsString(bill);
    receive.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
    receive.FieldByName(u"F_ROOMID")->SetAsString(u"001%1"_s.arg(n % 300 + 1, 4, 10, QChar(u'0')));
    receive.FieldByName(u"F_DATETIME")->SetAsDateTime(now());
    receive.FieldByName(u"F_AMOUNT")->SetAsInteger(1);
    receive.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
    receive.Post();
    lines.SetData(c.GetByReceiveID(u"-1"_s));
    workers.SetData(c.GetConsumeWorkerByRecieveID(u"-1"_s));
    stats.AddFieldDef(u"F_ID"_s, ftString, 20);
    stats.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
    stats.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
    stats.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    stats.AddFieldDef(u"F_TYPE"_s, ftString, 20);
    stats.AddFieldDef(u"F_QUEUESTATE"_s, ftInteger);
    stats.AddFieldDef(u"F_TURNTIME"_s, ftInteger);
    stats.AddFieldDef(u"F_GOODSFULLTIME"_s, ftInteger);
    stats.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    stats.CreateDataSet();
    for (int l = 0; l < int(technicians.size()); ++l) {
        const QString line = bill + QString::number(l);
        const QString& worker = technicians.at(l);
        lines.Append();
        lines.FieldByName(u"F_ID")->SetAsString(line);
        lines.FieldByName(u"F_RECEIVEID")->SetAsString(bill);
        lines.FieldByName(u"F_GOODSID")->SetAsString(u"0003"_s);
        lines.FieldByName(u"F_PRICE")->SetAsCurrency(*Currency::parse(u"168"_s));
        lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(*Currency::parse(u"1"_s));
        lines.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        lines.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(now());
        lines.Post();
        workers.Append();
        workers.FieldByName(u"F_ID")->SetAsString(line);
        workers.FieldByName(u"F_CONSUMEID")->SetAsString(line);
        workers.FieldByName(u"F_RECEIVEID")->SetAsString(bill);
        workers.FieldByName(u"F_HEADSHIPID")->SetAsString(u"01"_s);
        workers.FieldByName(u"F_WORKERID")->SetAsString(worker);
        workers.Post();
        stats.AppendRecord({OleVariant(line), OleVariant(worker), OleVariant(u"01"_s),
                            OleVariant(now()), OleVariant(u"排钟"_s), OleVariant(2), OleVariant(0),
                            OleVariant(90), OleVariant(u"001"_s)});
    }
    return TGetSaveAllRule::GetConsume(lines.Delta(), workers.Delta(), stats.Delta(), {},
                                       receive.Delta(), {}, {}, {}, {}, {}, {}, {}, {});
}

// One bill saved through the loopback connection: the change set checked
// and stored in one transaction, and the shop's board marked changed.
void BM_BillSave(benchmark::State& state)
{
    BillShop& shop = BillShop::get();
    TConsumeRuleClient c(shop.conn.get());
    TReceiveRuleClient r(shop.conn.get());
    static int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++n;
        // Technicians of their own: one technician is in one room at a time.
        QStringList workers;
        for (int l = 0; l < 5; ++l)
            workers << u"B%1-%2"_s.arg(n).arg(l);
        const OleVariant set = newBill(c, r, u"BB%1"_s.arg(n, 6, 10, QChar(u'0')), workers);
        state.ResumeTiming();
        int errors = 0;
        QString message;
        c.Save(set, errors, message, false);
        // A skipped run may not pause its timer again: the loop ends with the error.
        if (errors != 0) {
            state.SkipWithError(message.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_BillSave)->Unit(benchmark::kMillisecond);

// One shop with a year of closed business (20,000 checkouts, 50,000 lines, 100,000 technician
// rows and clock records) and its 60 technicians; no bill open.
struct HistoryShop : BenchFixture<HistoryShop>
{
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;
    QStringList technicians;
    int bills = 0;

    HistoryShop() : bench(chain(), 1, 1000, [](Store& s) { ShopHistory{}.addTo(s); })
    {
        conn = bench.connect();
        QSqlQuery q = store().exec(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '001' "
                                   u"ORDER BY F_ARCHIVESID"_s);
        while (q.next())
            technicians << q.value(0).toString();
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o = BillShop::chain();
        o.openBillsPerShop = 0;
        o.linesPerShop = 0;
        return o;
    }
    Store& store() { return bench.server->store(); }

    // A new bill of the shop's own technicians, one a line in turn.
    OleVariant nextBill(int aLines)
    {
        TConsumeRuleClient c(conn.get());
        TReceiveRuleClient r(conn.get());
        QStringList workers;
        for (int l = 0; l < aLines; ++l)
            workers << technicians.at((bills * 7 + l) % technicians.size());
        return newBill(c, r, u"HB%1"_s.arg(++bills, 6, 10, QChar(u'0')), workers);
    }
    // The bill checked out, as the history holds the shop's bills: its technicians are free.
    void close(int aBill)
    {
        const QString id = u"HB%1"_s.arg(aBill, 6, 10, QChar(u'0'));
        store().exec(u"UPDATE T_CONSUME SET F_ENDDATETIME = ? WHERE F_RECEIVEID = ?"_s,
                     {Clock::currentDateTime(), id});
        store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = ? WHERE F_ID = ?"_s,
                     {QString(u"HK"_s + id.mid(2)), id});
    }
};

// A new bill of the given lines, each with a technician of the shop's own, saved on the shop
// with a year of history: the check that every technician is on no other open bill reads his
// lines through their index, not the shop's history. After each save (not timed) the bill is
// checked out.
void BM_BillSaveOnAYearOfHistory(benchmark::State& state)
{
    HistoryShop& shop = HistoryShop::get();
    TConsumeRuleClient c(shop.conn.get());
    for (auto _ : state) {
        state.PauseTiming();
        const OleVariant set = shop.nextBill(int(state.range(0)));
        state.ResumeTiming();
        int errors = 0;
        QString message;
        c.Save(set, errors, message, false);
        state.PauseTiming();
        shop.close(shop.bills);
        state.ResumeTiming();
        if (errors != 0) {
            state.SkipWithError(message.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_BillSaveOnAYearOfHistory)->Arg(5)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// 1,000 saves of five lines one after another on that shop: the median of the last hundred
// against the first hundred stays flat while the saves add to the history.
void BM_BillSaveFlatOver1000(benchmark::State& state)
{
    HistoryShop& shop = HistoryShop::get();
    TConsumeRuleClient c(shop.conn.get());
    std::vector<double> ms;
    for (auto _ : state) {
        const OleVariant set = shop.nextBill(5);
        QElapsedTimer t;
        t.start();
        int errors = 0;
        QString message;
        c.Save(set, errors, message, false);
        const double took = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(took / 1e3);
        ms.push_back(took);
        shop.close(shop.bills);
        if (errors != 0) {
            state.SkipWithError(message.toStdString().c_str());
            return;
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const std::size_t part = std::max<std::size_t>(1, ms.size() / 10);
    const double first = median({ms.begin(), ms.begin() + std::ptrdiff_t(part)});
    const double last = median({ms.end() - std::ptrdiff_t(part), ms.end()});
    state.counters["first_tenth_ms"] = first;
    state.counters["last_tenth_ms"] = last;
    state.counters["last_over_first"] = first > 0 ? last / first : 0;
}
BENCHMARK(BM_BillSaveFlatOver1000)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

std::unique_ptr<BenchServer>& orderEntryServer()
{
    static std::unique_ptr<BenchServer> server;
    return server;
}

// The order entry's save of a new 20-line bill with a technician on every
// line, from the press of save to the answer: the receive id, one id block
// per table, the packet and the one call, over the process-wide pool on
// loopback.
void BM_OrderEntrySave20(benchmark::State& state)
{
    if (!orderEntryServer())
        orderEntryServer() = std::make_unique<BenchServer>(BillShop::chain(), 2, 1000);
    gShopID = u"001"_s;
    const OleVariant receiveLayout = TReceiveRuleClient().GetByID(u"-1"_s);
    const OleVariant lineLayout = TConsumeRuleClient().GetByReceiveID(u"-1"_s);
    const OleVariant workerLayout = TConsumeRuleClient().GetConsumeWorkerByRecieveID(u"-1"_s);
    static int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        TClientDataSet receive, lines, workers;
        receive.SetData(receiveLayout);
        lines.SetData(lineLayout);
        workers.SetData(workerLayout);
        receive.Append();
        receive.FieldByName(u"F_ID")->SetAsString(u"新增"_s);
        receive.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        receive.FieldByName(u"F_DATETIME")->SetAsDateTime(now());
        receive.FieldByName(u"F_AMOUNT")->SetAsInteger(1);
        receive.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        receive.Post();
        for (int l = 0; l < 20; ++l) {
            const QString line = QString::number(-10000 + l);
            lines.Append();
            lines.FieldByName(u"F_ID")->SetAsString(line);
            lines.FieldByName(u"F_RECEIVEID")->SetAsString(u"新增"_s);
            lines.FieldByName(u"F_GOODSID")->SetAsString(u"0003"_s);
            lines.FieldByName(u"F_PRICE")->SetAsCurrency(Currency(168));
            lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
            lines.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
            lines.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(now());
            lines.Post();
            workers.Append();
            workers.FieldByName(u"F_ID")->SetAsString(line);
            workers.FieldByName(u"F_CONSUMEID")->SetAsString(line);
            workers.FieldByName(u"F_RECEIVEID")->SetAsString(u"新增"_s);
            workers.FieldByName(u"F_HEADSHIPID")->SetAsString(u"01"_s);
            workers.FieldByName(u"F_WORKERID")->SetAsString(u"E%1-%2"_s.arg(round).arg(l));
            workers.Post();
        }
        TCashProBillSets sets;
        sets.Receive = &receive;
        sets.Consume = &lines;
        sets.ConsumeWorker = &workers;
        int lineCounter = -9980;
        int workerCounter = -9980;
        state.ResumeTiming();
        const TCashProSaveResult r = TCashProFormHelper::SaveReceiveAndConsume(
            sets, false, u"001"_s, lineCounter, workerCounter);
        if (!r.Saved)
            state.SkipWithError(r.Message.toStdString().c_str());
    }
}
BENCHMARK(BM_OrderEntrySave20)->Unit(benchmark::kMillisecond);

// The classic cashier's save of a new 20-line bill with a technician on every line, ten stock
// lines and a tea bill: receive id, id blocks, the stock read and its ids, and the one call
// that stores it all, over the process-wide pool on loopback.
void BM_ClassicSave20(benchmark::State& state)
{
    if (!orderEntryServer())
        orderEntryServer() = std::make_unique<BenchServer>(BillShop::chain(), 2, 1000);
    static QTemporaryDir dir;
    static TSharedDataModules modules(dir.path());
    // A refusal is said in a message box: the benchmark reports its text.
    RecordingMessageBox boxes;
    gShopID = u"001"_s;
    gUserName = u"admin"_s;
    gCurMonth = u"2026-12"_s;
    gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
    gShopWorkerQueueParameter.IsNullConsumeWorker = true;
    gShopWorkerQueueParameter.IsUseTeaBill = true;
    gSystemParameter.AutoUpdateStorageType = 1;
    TCashBaseBehavior::SetDefaultDepotID(u"01"_s);
    const OleVariant receiveLayout = TReceiveRuleClient().GetByID(u"-1"_s);
    const OleVariant lineLayout = TConsumeRuleClient().GetByReceiveID(u"-1"_s);
    const OleVariant workerLayout = TConsumeRuleClient().GetConsumeWorkerByRecieveID(u"-1"_s);
    TClientDataSet teaLayout;
    for (const char16_t* f : {u"F_ID", u"F_RECEIVEID", u"F_ROOMID", u"F_SHOPID"})
        teaLayout.AddFieldDef(QString::fromUtf16(f), ftString, 20);
    teaLayout.CreateDataSet();
    static int round = 0;
    int lineCounter = -10000;
    TCashBaseBehavior::SetConsumeAutoIDRef(&lineCounter);
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        TClientDataSet& receive = *CdsDSSM->cdsReceive;
        TClientDataSet& lines = *CdsDSSM->cdsConsume;
        TClientDataSet& workers = *CdsDSSM->cdsConsumeWorker;
        receive.SetData(receiveLayout);
        lines.SetData(lineLayout);
        workers.SetData(workerLayout);
        CdsDSSM->cdsTeaBill->SetData(teaLayout.Data());
        receive.Append();
        receive.FieldByName(u"F_ID")->SetAsString(u"新增"_s);
        receive.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        receive.FieldByName(u"F_ROOMID")
            ->SetAsString(u"001%1"_s.arg(round % 300 + 1, 4, 10, QChar(u'0')));
        receive.FieldByName(u"F_DATETIME")->SetAsDateTime(now());
        receive.FieldByName(u"F_AMOUNT")->SetAsInteger(1);
        receive.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        receive.Post();
        for (int l = 0; l < 20; ++l) {
            const QString line = QString::number(-10000 + l);
            const bool stock = l % 2 == 1;
            lines.Append();
            lines.FieldByName(u"F_ID")->SetAsString(line);
            lines.FieldByName(u"F_RECEIVEID")->SetAsString(u"新增"_s);
            lines.FieldByName(u"F_GOODSID")->SetAsString(stock ? u"0021"_s : u"0003"_s);
            lines.FieldByName(u"F_ISSTORAGE")->SetAsInteger(stock ? 1 : 0);
            lines.FieldByName(u"F_PRICE")->SetAsCurrency(Currency(168));
            lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
            lines.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
            lines.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(now());
            lines.Post();
            workers.Append();
            workers.FieldByName(u"F_ID")->SetAsString(line);
            workers.FieldByName(u"F_CONSUMEID")->SetAsString(line);
            workers.FieldByName(u"F_RECEIVEID")->SetAsString(u"新增"_s);
            workers.FieldByName(u"F_HEADSHIPID")->SetAsString(u"01"_s);
            workers.FieldByName(u"F_WORKERID")->SetAsString(u"C%1-%2"_s.arg(round).arg(l));
            workers.Post();
        }
        TClientDataSet& tea = *CdsDSSM->cdsTeaBill;
        tea.AppendRecord({OleVariant(u"TB%1"_s.arg(round)), OleVariant(u"新增"_s),
                          OleVariant(u"0010001"_s), OleVariant(u"001"_s)});
        lineCounter = -9980;
        CdsDSSM->ConsumeWorkerAutoID = -9980;
        state.ResumeTiming();
        if (!TCashBehavior::SaveReceive(false) ||
            !TCashBehavior::SaveConsume(false, false, false)) {
            const std::string why = "the classic save was refused: " +
                                    boxes.lastText().toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
    }
}
BENCHMARK(BM_ClassicSave20)->Unit(benchmark::kMillisecond);

std::unique_ptr<BenchServer>& browserServer()
{
    static std::unique_ptr<BenchServer> server;
    return server;
}

// The open-bill browser's load of a shop with 500 open bills and 3,000 lines: both reads
// over the process-wide pool on loopback and, where the windows are built, both packets
// taken into the browser's lists (show numbers, women and hang marks, the lines' sums).
void BM_BrowserLoad500(benchmark::State& state)
{
    constexpr int kBills = 500;
    constexpr int kLines = 3000;
    if (!browserServer()) {
        DemoShopOptions o = BillShop::chain();
        o.openBillsPerShop = kBills;
        o.linesPerShop = kLines;
        browserServer() = std::make_unique<BenchServer>(o, 2, 1000);
    }
    gShopID = u"001"_s;
    const auto load = [](TClientDataSet& oReceive, TClientDataSet& oConsume) {
        const OleVariant bills = TReceiveRuleClient().GetNotCheckOutPart(u"'001'"_s);
        const OleVariant lines = TConsumeRuleClient().GetNotCheckOut(u"'001'"_s);
#ifdef KIV_BENCH_BROWSER_LOGIC
        TReceiveBrowseLogic logic;
        logic.TakeReceives(bills);
        logic.TakeConsumes(lines);
        // The browser's line list follows its current bill; every line was taken.
        oReceive.CloneCursor(&logic.cdsReceive, true);
        oConsume.CloneCursor(&logic.cdsConsume, true);
#else
        oReceive.SetData(bills);
        oConsume.SetData(lines);
#endif
    };
    for (auto _ : state) {
        TClientDataSet receive, consume;
        load(receive, consume);
        benchmark::DoNotOptimize(receive.RecordCount() + consume.RecordCount());
    }
    // What the time covers, counted once outside it: the fixture must hold the whole shop.
    TClientDataSet receive, consume;
    load(receive, consume);
    state.counters["bills"] = double(receive.RecordCount());
    state.counters["lines"] = double(consume.RecordCount());
    if (receive.RecordCount() != kBills || consume.RecordCount() != kLines)
        state.SkipWithError("the shop does not hold 500 open bills with 3,000 lines");
}
BENCHMARK(BM_BrowserLoad500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runWithGoals(argc, argv, {}, {},
                        [] {
                            // The servers and their board threads end while the database
                            // drivers are there.
                            BillShop::instance().reset();
                            HistoryShop::instance().reset();
                            orderEntryServer().reset();
                            browserServer().reset();
                        },
                        {{"BM_BillSaveOnAYearOfHistory/5", 4},
                         {"BM_BillSaveOnAYearOfHistory/20", 12},
                         {"BM_BillSaveOnAYearOfHistory/200", 60}});
}
