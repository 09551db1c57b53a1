// The report windows' frame over loopback SQLite: its background load of a year's consumption
// lines into the grid (20,000 lines of one shop, 200,000 of a chain of ten), and a grid
// layout's restore; the technician item check's three levels, the clock analysis by hour and
// a custom query over a year of clocks; the consumption detail and the performance flow over a
// year of one shop (50,000 lines, 100,000 technician lines), the chain's year and its last
// month; the charts: one of
// 366 groups rebuilt and painted, the visits of a year by hour loaded and drawn, the monthly
// trend's 24 lines drawn; the room usage of a year, the cleaning list of
// 20,000 records and the foreman analysis of a year's 60,000 clocks; the business-flow list of
// a year of one shop and of a month of the chain.
#include "BenchServer.h"
#include "BenchStation.h"
#include "BenchWindows.h"
#include "ClockAnalysisLogic.h"
#include "ConsumeDetailReportFrm.h"
#include "ConsumeWorkerReportFrm.h"
#include "CustomBrowseFrm.h"
#include "CustomBrowseLogic.h"
#include "MinisterReportFrm.h"
#include "RoomReportFrm.h"
#include "SampleReportForm.h"
#include "ShopHistory.h"
#include "TakingReportFrm.h"
#include "WorkerConsumeDetailFrm.h"
#include "WorkerSaleReportFrm.h"

#include "GoodsSaleReportFrm.h"
#include "HandOverSms.h"
#include "ReportChart.h"
#include "VisitAnalysisFrm.h"
#include "WorkerSaleTemplates.h"
#include "proxies/BusinessReportRuleClient.h"
#include "proxies/SupplementRuleClient.h"

#include "AppInfo.h"
#include "ParameterRecord.h"
#include "grid/cxGridMenuUnt.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kShops = 10;

// A chain of ten shops, each with a year of 8,000 checkouts and their 20,000 lines.
struct ReportChain : BenchFixture<ReportChain>
{
    BenchServer bench;
    ReportChain() : bench(chain(), 4, 10000, &seed) {}
    static DemoShopOptions chain()
    {
        DemoShopOptions o = oneShopOfWorkers(15);
        o.shops = kShops;
        o.workersPerShop = 10;
        return o;
    }
    static void seed(Store& store)
    {
        for (int s = 1; s <= kShops; ++s) {
            ShopHistory h;
            h.shop = u"%1"_s.arg(s, 3, 10, QChar(u'0'));
            h.checkouts = 8000;
            // The first three shops' lines have a technician each: the foremen's clocks.
            h.techniciansPerLine = s <= 3 ? 1 : 0;
            h.recharges = 0;
            h.currentRecords = 0;
            h.addTo(store);
        }
        StoreTransaction t(store);
        store.exec(u"UPDATE T_RECEIVE SET F_Ministerid = (SELECT MIN(F_ARCHIVESID) FROM T_WORKER "
                   u"WHERE F_SHOPID = T_RECEIVE.F_SHOPID) WHERE F_SHOPID IN ('001', '002', "
                   u"'003')"_s);
        // 20,000 cleanings of the first shop over the year, each of 90 seconds.
        const QString room = [&] {
            QSqlQuery q = store.exec(u"SELECT MIN(F_ID) FROM T_ROOM WHERE F_SHOPID = '001'"_s);
            return q.next() ? q.value(0).toString() : QString();
        }();
        const QDateTime end = Clock::currentDateTime().addDays(-1);
        for (int i = 0; i < 20000; ++i) {
            const QDateTime at = end.addSecs(-qint64(i) * 1570);
            store.write(u"INSERT INTO T_DEPURATE (F_ID, F_DATETIME, F_ROOMID, F_SHOPID, "
                        u"F_STARTTIME, F_ENDTIME, F_WORKERID) VALUES (?, ?, ?, '001', ?, ?, "
                        u"'001-0001')"_s,
                        {u"BD%1"_s.arg(i, 6, 10, QChar(u'0')), at, room, at, at.addSecs(90)});
        }
        t.commit();
    }
    static QString shops(int aCount)
    {
        QStringList ids;
        for (int s = 1; s <= aCount; ++s)
            ids << u"'%1'"_s.arg(s, 3, 10, QChar(u'0'));
        return ids.join(u',');
    }
};

// Each iteration one press of "刷新" until the rows are in the grid.
void timeLoads(benchmark::State& state, TSampleReportForm& aWindow)
{
    int rows = 0;
    for (auto _ : state) {
        const int before = aWindow.Loaded;
        aWindow.Refresh();
        QElapsedTimer waited;
        waited.start();
        while ((aWindow.Loaded == before || aWindow.IsLoading()) && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        rows = aWindow.cxgrdConsume->model()->rowCount();
    }
    state.counters["rows"] = rows;
}

// The window's load of every line of aShops shops, from the press of "刷新" to the grid
// filled, its footer summed and its columns fitted. Targets: one shop under 400 ms, ten
// under 3 s.
void BM_FrameBackgroundLoad(benchmark::State& state)
{
    ReportChain::get();
    gShopID.clear();
    gShopList = ReportChain::shops(int(state.range(0)));
    TSampleReportForm window({.LoadsAtCreation = false});
    window.dbdtehStart->Clear();
    window.dbdtehEnd->Clear();
    timeLoads(state, window);
    state.SetLabel(window.lblStatus->text().toStdString());
}
BENCHMARK(BM_FrameBackgroundLoad)
    ->Arg(1)
    ->Arg(kShops)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The frame's own share: the same lines handed to the background load ready-made (read once,
// untimed), from the press of "刷新" to the filled grid.
void BM_FrameFillOnly(benchmark::State& state)
{
    ReportChain::get();
    const OleVariant packet =
        TConsumeRuleClient().GetVByDate(TReportFrameLogic::NoStart, TReportFrameLogic::NoEnd,
                                        ReportChain::shops(int(state.range(0))));
    TSampleReportForm window(
        {.LoadsAtCreation = false, .Fetch = [packet](const QVariantMap&) { return packet; }});
    timeLoads(state, window);
}
BENCHMARK(BM_FrameFillOnly)->Arg(1)->Arg(kShops)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same lines read by the proxy alone into a dataset: the server's and the wire's share of
// the window's load.
void BM_ServerReadOnly(benchmark::State& state)
{
    ReportChain::get();
    const QString shops = ReportChain::shops(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        TClientDataSet ds;
        ds.SetData(TConsumeRuleClient().GetVByDate(TReportFrameLogic::NoStart,
                                                   TReportFrameLogic::NoEnd, shops));
        rows = ds.RecordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ServerReadOnly)->Arg(1)->Arg(kShops)->Unit(benchmark::kMillisecond)->UseRealTime();

// A stored layout of the window's grid read back. Target: under 20 ms.
void BM_LayoutRestore(benchmark::State& state)
{
    QTemporaryDir dir;
    TSampleReportForm window({.LoadsAtCreation = false});
    QHeaderView* header = window.cxgrdConsume->view()->horizontalHeader();
    header->moveSection(7, 0);
    header->resizeSection(2, 200);
    header->setSectionHidden(3, true);
    window.cxgrdConsume->model()->sortBy(1, Qt::DescendingOrder);
    const QString file = dir.filePath(u"SampleReportForm.ini"_s);
    TGridLayoutIni::SaveIni(*window.cxgrdConsume, file);
    for (auto _ : state)
        TGridLayoutIni::LoadIni(*window.cxgrdConsume, file);
}
BENCHMARK(BM_LayoutRestore)->Unit(benchmark::kMillisecond);

// A year of one shop with every line's two technicians: 50,000 lines, 100,000 technician
// lines.
struct ConsumeYear : BenchFixture<ConsumeYear>
{
    BenchServer bench;
    ConsumeYear() : bench(ReportChain::chain(), 4, 10000, &seed) {}
    static void seed(Store& store)
    {
        ShopHistory h;
        h.recharges = 0;
        h.currentRecords = 0;
        h.addTo(store);
    }
};

// Each iteration one search until the rows are in the window's grid.
template <class W> void timeSearches(benchmark::State& state, W& aWindow, TClientDataSet& aRows)
{
    int rows = 0;
    for (auto _ : state) {
        aWindow.bbtnSearchClick();
        QElapsedTimer waited;
        waited.start();
        while ((aWindow.IsLoading() || !aRows.Active()) && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        rows = aRows.RecordCount();
    }
    state.counters["rows"] = rows;
}

// The consumption detail's search over the year of one shop (arg 1; target under 1.2 s), and
// over the whole chain's year (arg 10: twelve times the chain's month of the target, for the
// scale; the month itself is BM_ConsumeChainMonth).
void BM_ConsumeDetailSearch(benchmark::State& state)
{
    const bool year = state.range(0) == 1;
    if (year) {
        ReportChain::instance().reset();
        ConsumeYear::get();
    } else {
        ConsumeYear::instance().reset();
        ReportChain::get();
    }
    gShopID.clear();
    gShopList = ReportChain::shops(int(state.range(0)));
    // Every right: every user's lines (18), and the search without a checkout (108).
    gPopedomValue = QString(400, u'6');
    TConsumeDetailReporTForm window(nullptr, false);
    window.dbdtehStart->Clear();
    window.dbdtehEnd->Clear();
    timeSearches(state, window, window.cdsConsume);
    state.SetLabel(window.lblStatus->text().toStdString());
}
BENCHMARK(BM_ConsumeDetailSearch)
    ->Arg(1)
    ->Arg(kShops)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The performance flow's search over the year of one shop's 100,000 technician lines. Target:
// under 1.5 s.
void BM_ConsumeWorkerFlowSearch(benchmark::State& state)
{
    ReportChain::instance().reset();
    ConsumeYear::get();
    gShopID.clear();
    gShopList = ReportChain::shops(1);
    gPopedomValue = QString(400, u'6');
    TConsumeWorkerReporTForm window(nullptr, false);
    window.dbdtehStart->Clear();
    window.dbdtehEnd->Clear();
    timeSearches(state, window, window.cdsVConsumeWorker);
    state.SetLabel(window.lblStatus->text().toStdString());
}
BENCHMARK(BM_ConsumeWorkerFlowSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both windows over the last month of the chain of ten shops: the consumption detail (arg 0)
// and the performance flow (arg 1, the first three shops' technicians). Target: each under
// 2 s.
void BM_ConsumeChainMonth(benchmark::State& state)
{
    ConsumeYear::instance().reset();
    ReportChain::get();
    gShopID.clear();
    gShopList = ReportChain::shops(kShops);
    gPopedomValue = QString(400, u'6');
    const QString monthAgo = QDate::currentDate().addMonths(-1).toString(u"yyyy-MM-dd"_s);
    if (state.range(0) == 0) {
        TConsumeDetailReporTForm window(nullptr, false);
        window.dbdtehStart->SetText(monthAgo);
        window.dbdtehEnd->Clear();
        timeSearches(state, window, window.cdsConsume);
        state.SetLabel(window.lblStatus->text().toStdString());
    } else {
        TConsumeWorkerReporTForm window(nullptr, false);
        window.dbdtehStart->SetText(monthAgo);
        window.dbdtehEnd->Clear();
        timeSearches(state, window, window.cdsVConsumeWorker);
        state.SetLabel(window.lblStatus->text().toStdString());
    }
}
BENCHMARK(BM_ConsumeChainMonth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The goods sales report's refresh until its rows are in the grid: the statistics over the year
// of one shop's 50,000 lines (arg 2; target under 600 ms), the detail over it (arg 1; under
// 1.2 s), and the statistics over the chain of ten shops (arg 20; under 3 s).
void BM_GoodsSaleReport(benchmark::State& state)
{
    const bool chain = state.range(0) == 20;
    const int showType = chain ? 2 : int(state.range(0));
    if (chain) {
        ConsumeYear::instance().reset();
        ReportChain::get();
    } else {
        ReportChain::instance().reset();
        ConsumeYear::get();
    }
    gShopID.clear();
    gShopList = ReportChain::shops(chain ? kShops : 1);
    gPopedomValue = QString(400, u'6');
    TGoodsSaleReporTForm window;
    window.dbdtehStart->Clear();
    window.dbdtehEnd->Clear();
    window.setShowType(showType);
    TClientDataSet& rows = showType == 2 ? window.cdsGoodsSaleStat : window.cdsGoodsSaleDetail;
    int count = 0;
    for (auto _ : state) {
        window.Refresh();
        QElapsedTimer waited;
        waited.start();
        while ((window.IsLoading() || !rows.Active()) && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        count = rows.RecordCount();
    }
    state.counters["rows"] = count;
    state.SetLabel(window.lblStatus->text().toStdString());
}
BENCHMARK(BM_GoodsSaleReport)
    ->Arg(2)
    ->Arg(1)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// A chart of 366 day groups rebuilt from its rows and painted offscreen. Target: under 100 ms.
void BM_ChartRebuildAndPaint(benchmark::State& state)
{
    TReportChart chart;
    chart.resize(1366, 700);
    TChartSeries days{u"日流量分析"_s, TChartKind(state.range(0)), {}, {}};
    for (int d = 1; d <= 366; ++d)
        days.Points.append({u"%1日"_s.arg(d), Currency(d * 37 % 500)});
    for (auto _ : state) {
        chart.SetSeries({days});
        benchmark::DoNotOptimize(chart.grab());
    }
}
BENCHMARK(BM_ChartRebuildAndPaint)
    ->Arg(int(TChartKind::Bar))
    ->Arg(int(TChartKind::Line))
    ->Unit(benchmark::kMillisecond);

// The monthly trend's drawing: 24 lines of 31 days. Target (with its loads): under 800 ms.
void BM_TrendLinesPaint(benchmark::State& state)
{
    TReportChart chart;
    chart.resize(1366, 700);
    QList<TChartSeries> lines;
    for (int m = 0; m < 24; ++m) {
        TChartSeries line{
            u"%1年 %2月"_s.arg(2030 + m / 12).arg(m % 12 + 1), TChartKind::Line, {}, {}};
        for (int d = 1; d <= 31; ++d)
            line.Points.append({u"%1日"_s.arg(d), Currency((d * 53 + m * 11) % 900)});
        lines << line;
    }
    for (auto _ : state) {
        chart.SetSeries(lines);
        benchmark::DoNotOptimize(chart.grab());
    }
}
BENCHMARK(BM_TrendLinesPaint)->Unit(benchmark::kMillisecond);

// "小时流量分析" over a year of one shop and of the chain: the visits loaded and drawn.
// Targets: under 400 ms, and 1.5 s for ten shops.
void BM_HourVisitsChart(benchmark::State& state)
{
    ReportChain::get();
    gShopID.clear();
    gShopList = ReportChain::shops(int(state.range(0)));
    TVisitAnalysisForm window;
    window.resize(1366, 768);
    for (auto _ : state) {
        window.SetShowType(u"Hour"_s);
        benchmark::DoNotOptimize(window.dbchtPart->grab());
    }
    state.counters["groups"] = window.cdsReceiveGroupByPart.RecordCount();
}
BENCHMARK(BM_HourVisitsChart)->Arg(1)->Arg(kShops)->Unit(benchmark::kMillisecond)->UseRealTime();
// "刷新" of the room usage over a year of aShops shops, read and shown. Targets: one shop under
// 400 ms, ten under 1.5 s.
void BM_RoomUsageYear(benchmark::State& state)
{
    ReportChain::get();
    gShopList = ReportChain::shops(int(state.range(0)));
    TRoomUsageReporTForm window;
    window.dbdtehStart->SetText(QDate::currentDate().addDays(-366).toString(u"yyyy-MM-dd"_s));
    int rows = 0;
    for (auto _ : state) {
        window.Refresh();
        rows = window.cdsRoomUsage.RecordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_RoomUsageYear)->Arg(1)->Arg(kShops)->Unit(benchmark::kMillisecond)->UseRealTime();

// The cleaning list of 20,000 records, from "刷新" to the grid filled. Target: under 500 ms.
void BM_CleaningList(benchmark::State& state)
{
    ReportChain::get();
    gShopList = ReportChain::shops(1);
    TDepurateReporTForm window;
    window.dbdtehStart->Clear();
    window.dbdtehEnd->Clear();
    int rows = 0;
    for (auto _ : state) {
        window.Refresh();
        QElapsedTimer waited;
        waited.start();
        while (window.IsLoading() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        rows = window.cxgrdDepurate->model()->rowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CleaningList)->Unit(benchmark::kMillisecond)->UseRealTime();

// The foreman analysis over a year of three shops' 60,000 clocks and their free items, from
// "查询" to both grids filled. Target: under 1.2 s.
void BM_ForemanAnalysisYear(benchmark::State& state)
{
    ReportChain::get();
    gShopList = ReportChain::shops(3);
    TMinisterAnalysisForm window;
    window.dbdtehStart->Clear();
    window.dbdtehEnd->Clear();
    int rows = 0;
    for (auto _ : state) {
        window.Refresh();
        rows = window.cdsMinisterNamedAnalysis.RecordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ForemanAnalysisYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The business report's daily summary "TakingDaily.frf" over the year's figures of one shop or
// of the chain's ten, as the server answers them (read once, untimed), with the window's ten
// datasets bound as its loads fill them (the figures in cdsTaking, the recharges by worker in
// cdsMain): each iteration loads the template, fills its memos and prepares its pages.
// Targets: one shop under 500 ms, ten under 1.5 s.
struct TakingDailyData
{
    TClientDataSet main{u"cdsMain"_s};
    TClientDataSet taking{u"cdsTaking"_s};
    TClientDataSet consume{u"cdsConsume"_s};
    TClientDataSet goods{u"cdsGoodsSaleStat"_s};
    std::vector<std::unique_ptr<TClientDataSet>> empty;
    TWorkerSaleDataSets sets;

    explicit TakingDailyData(int aShops)
    {
        const QString shops = ReportChain::shops(aShops);
        const TDateTime from = TDateTime::fromDateTime(QDateTime(QDate(1900, 1, 1), QTime()));
        const TDateTime to = TDateTime::fromDateTime(QDateTime(QDate(3000, 1, 1), QTime()));
        taking.SetData(TBusinessReportRuleClient().GetBusinessReport(
            from, to, u"08:00:00"_s, u"07:59:59"_s, shops, QString(), QString(), true, true,
            false));
        main.SetData(TSupplementRuleClient().GetSupplementAnalyse(
            TReportFrameLogic::NoStart, TReportFrameLogic::NoEnd, shops, QString()));
        consume.SetData(TBusinessReportRuleClient().GetConsumeAnalyse(
            from, to, u"08:00:00"_s, u"07:59:59"_s, shops, QString(), true, true));
        goods.SetData(TConsumeRuleClient().GetGoodsSaleStat(
            TReportFrameLogic::NoStart, TReportFrameLogic::NoEnd, shops, false, 0));
        for (TClientDataSet* ds : {&main, &taking, &consume, &goods})
            ds->Open();
        sets = {{u"cdsMain"_s, &main},
                {u"cdsTaking"_s, &taking},
                {u"cdsConsume"_s, &consume},
                {u"cdsGoodsSaleStat"_s, &goods}};
        for (const char16_t* name :
             {u"cdsVSupplement", u"cdsVSupplementTotal", u"cdsConsumeGoods", u"cdsConsumeTicket",
              u"cdsTicketDetail", u"cdsTicketDetailV2", u"cdsSupplementCardType"}) {
            empty.push_back(std::make_unique<TClientDataSet>(QString::fromUtf16(name)));
            sets.insert(QString::fromUtf16(name), empty.back().get());
        }
    }
};

void BM_TakingDailyTemplateYear(benchmark::State& state)
{
    ReportChain::get();
    TakingDailyData data(int(state.range(0)));
    TWorkerSalePrinter printer(data.sets, QStringLiteral(KIV_BENCH_TEMPLATES_PARENT));
    TWorkerSaleTemplateInput in;
    in.style = TPrintModal::cTakingDaily;
    in.startText = TReportFrameLogic::NoStart;
    in.endText = TReportFrameLogic::NoEnd;
    in.shopText = u"全部店"_s;
    in.checkedShopCount = int(state.range(0));
    int pages = 0;
    for (auto _ : state) {
        if (!printer.Prepare(in)) {
            state.SkipWithError("TakingDaily.frf is missing");
            return;
        }
        pages = int(printer.Report().Prepared().pages.size());
    }
    state.counters["rows"] = data.main.RecordCount() + data.taking.RecordCount() +
                             data.consume.RecordCount() + data.goods.RecordCount();
    state.counters["pages"] = pages;
}
BENCHMARK(BM_TakingDailyTemplateYear)
    ->Arg(1)
    ->Arg(kShops)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The hand-over SMS text of the chain's ten shops from the default template. Target: under
// 10 ms.
void BM_HandOverSmsTenShops(benchmark::State& state)
{
    ReportChain::get();
    TakingDailyData data(kShops);
    const QString tpl = TAppInfo::HandOverMsgSetting.defaultValue.toString();
    qsizetype length = 0;
    for (auto _ : state)
        length =
            HandOverTemplateMessages(data.taking, tpl, u"admin"_s, false, Currency(200)).size();
    if (length == 0)
        state.SkipWithError("the chain's figures gave no message");
    state.counters["rows"] = data.taking.RecordCount();
}
BENCHMARK(BM_HandOverSmsTenShops)->Unit(benchmark::kMicrosecond)->UseRealTime();
// The business-flow list ("营业流水报表"): the server's rows of every checkout and payment
// read, pivoted into one row per checkout and shown, from "刷新" to the grid. Arg 1: the year
// of one shop (20,000 checkouts; target under 1 s); arg 10: a month of the chain of ten shops
// (target under 1.5 s).
void BM_TakingReportList(benchmark::State& state)
{
    const bool year = state.range(0) == 1;
    if (year) {
        ReportChain::instance().reset();
        ConsumeYear::get();
    } else {
        ConsumeYear::instance().reset();
        ReportChain::get();
    }
    gShopID = u"001"_s;
    gShopList = ReportChain::shops(int(state.range(0)));
    gPopedomValue = QString(400, u'6');
    gShopWorkerQueueParameter.IsUseDayReport = false;
    TTakingReporTForm window(nullptr, false);
    const QDateTime now = Clock::currentDateTime();
    if (year) {
        window.dbdtehStart->Clear();
        window.dbdtehEnd->Clear();
    } else {
        window.dbdtehStart->SetText(now.addDays(-30).toString(TReportFrameLogic::DateTimeFormat));
        window.dbdtehEnd->SetText(now.toString(TReportFrameLogic::DateTimeFormat));
    }
    int rows = 0;
    for (auto _ : state) {
        window.Refresh();
        QElapsedTimer waited;
        waited.start();
        while ((window.IsLoading() || !window.cdsCheckOut.Active()) && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        rows = window.cdsCheckOut.RecordCount();
    }
    state.counters["rows"] = rows;
    state.SetLabel(window.lblStatus->text().toStdString());
}
BENCHMARK(BM_TakingReportList)->Arg(1)->Arg(kShops)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [] {
        ReportChain::instance().reset();
        ConsumeYear::instance().reset();
    });
}

// A chain of ten shops, each with a year of 8,000 checkouts, their 20,000 lines and a
// technician on each line.
struct ClockChain : BenchFixture<ClockChain>
{
    BenchServer bench;
    ClockChain() : bench(ReportChain::chain(), 4, 10000, &seed) {}
    static void seed(Store& store)
    {
        for (int s = 1; s <= kShops; ++s) {
            ShopHistory h;
            h.shop = u"%1"_s.arg(s, 3, 10, QChar(u'0'));
            h.checkouts = 8000;
            h.techniciansPerLine = 1;
            h.recharges = 0;
            h.currentRecords = 0;
            h.addTo(store);
        }
    }
};

// The item check of shop 001's year: the technicians, the first one's items and the first
// item's lines, loaded in order. Target: under 600 ms.
void BM_ItemCheckThreeLevels(benchmark::State& state)
{
    ClockChain::get();
    ClockChain::get().bench.takePool(4, 10000);
    QTemporaryDir dir;
    const auto station = adminStationOfShop001(dir.path());
    TWorkerConsumeDetailForm window;
    window.dbdtehStart->Clear();
    window.dbdtehEnd->Clear();
    for (auto _ : state)
        window.LoadLevel(0);
    state.counters["workers"] = window.cdsWorkers.RecordCount();
    state.counters["lines"] = window.cdsGoodsDetail.RecordCount();
}
BENCHMARK(BM_ItemCheckThreeLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

// The clocks by hour of shop 001's year, in a store of one shop's year or of the chain's ten.
// Targets: under 300 ms, the chain under 1.5 s.
void BM_ClockAnalysisYear(benchmark::State& state)
{
    ClockChain::get();
    ClockChain::get().bench.takePool(4, 10000);
    for (auto _ : state) {
        TClientDataSet ds;
        ds.SetData(TClockAnalysisLogic::Read(TReportFrameLogic::NoStart, TReportFrameLogic::NoEnd,
                                             u"001"_s));
        benchmark::DoNotOptimize(ds.RecordCount());
    }
}
BENCHMARK(BM_ClockAnalysisYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// A stored custom query of 20,000 rows with two sums, from "刷新" to the built grid. Target:
// under 500 ms.
void BM_CustomQuery20000Rows(benchmark::State& state)
{
    ClockChain::get();
    ClockChain::get().bench.takePool(4, 10000);
    QTemporaryDir dir;
    const auto station = adminStationOfShop001(dir.path());
    TClientDataSet list;
    TCustomBrowseLogic::CreateList(list);
    list.AppendRecord({OleVariant(u"1"_s), OleVariant(u"消费"_s),
                       OleVariant(u"SELECT F_ID, F_AMOUNT, F_RECEIVABLESUM FROM T_CONSUME "
                                  u"ORDER BY F_ID LIMIT 20000"_s),
                       OleVariant(u"否"_s), OleVariant(u"F_AMOUNT;F_RECEIVABLESUM"_s),
                       OleVariant()});
    list.SaveToFile(dir.filePath(TCustomBrowseLogic::ListFile));
    TCustomBrowseForm window;
    int rows = 0;
    for (auto _ : state) {
        window.bbtnSearch->click();
        QElapsedTimer waited;
        waited.start();
        while (!window.cdsMain.Active() || window.IsLoading()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (waited.elapsed() > 60000)
                break;
        }
        rows = window.cdsMain.Active() ? window.cdsMain.RecordCount() : 0;
    }
    state.counters["rows"] = rows;
    state.SetLabel(window.lblStatus->text().toStdString());
}
BENCHMARK(BM_CustomQuery20000Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The business report's refresh until its result is shown: the daily summary ("营业综合报表",
// thirteen calls) over the year of one shop (arg 19; target under 2 s), the income report over
// the chain of ten shops for a year (arg 3; under 2 s) and the worker totals over the year of
// one shop (arg 2; under 1 s).
void BM_BusinessReportStyle(benchmark::State& state)
{
    const TPrintModal style = TPrintModal(state.range(0));
    const bool chain = style == TPrintModal::cTakingReport;
    if (chain) {
        ConsumeYear::instance().reset();
        ReportChain::get();
    } else {
        ReportChain::instance().reset();
        ConsumeYear::get();
    }
    gShopID = u"001"_s;
    gShopList = ReportChain::shops(chain ? kShops : 1);
    gPopedomValue = QString(400, u'6');
    TWorkerSaleReporTForm window;
    window.SetPrintModal(style);
    const QDateTime now = Clock::currentDateTime();
    window.dbdtehStart->SetText(now.addDays(-366).toString(u"yyyy-MM-dd HH:mm:ss"_s));
    window.dbdtehEnd->SetText(now.toString(u"yyyy-MM-dd HH:mm:ss"_s));
    int rows = 0;
    for (auto _ : state) {
        window.Refresh();
        QElapsedTimer waited;
        waited.start();
        while (window.IsLoading() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        rows = window.cdsMain.Active() ? window.cdsMain.RecordCount() : 0;
    }
    state.counters["rows"] = rows;
    state.SetLabel(window.lblStatus->text().toStdString());
}
BENCHMARK(BM_BusinessReportStyle)
    ->Arg(int(TPrintModal::cTakingDaily))
    ->Arg(int(TPrintModal::cTakingReport))
    ->Arg(int(TPrintModal::cTotalReport))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
