// The technicians' reports over loopback SQLite: a year of one shop's 30 technicians by day
// and for the period, and the pay sheet of a chain of ten shops (300 technicians) for the year;
// the category report of that year and of the chain's month.
#include "BenchServer.h"
#include "ShopHistory.h"
#include "WorkerReportRule.h"
#include "proxies/BusinessReportRuleClient.h"

#include "DateTime.h"
#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"

#include <QStringList>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kShops = 10;

// Ten shops of 30 technicians, each with a year of 8,000 checkouts (20,000 lines, 40,000
// technician lines); shop 001 with 20,000 checkouts (100,000 technician lines).
struct WorkerReportChain : BenchFixture<WorkerReportChain>
{
    BenchServer bench;
    WorkerReportChain() : bench(chain(), 2, 10000, &seed) {}
    static DemoShopOptions chain()
    {
        DemoShopOptions o = oneShopOfWorkers(15);
        o.shops = kShops;
        o.workersPerShop = 30;
        return o;
    }
    static void seed(Store& store)
    {
        for (int s = 1; s <= kShops; ++s) {
            ShopHistory h;
            h.shop = u"%1"_s.arg(s, 3, 10, QChar(u'0'));
            h.checkouts = s == 1 ? 20000 : 8000;
            h.recharges = 0;
            h.currentRecords = 0;
            h.addTo(store);
        }
    }
    static QString shops()
    {
        QStringList ids;
        for (int s = 1; s <= kShops; ++s)
            ids << u"'%1'"_s.arg(s, 3, 10, QChar(u'0'));
        return ids.join(u',');
    }
    // The year the history covers, as the windows send it.
    static QDateTime from() { return QDateTime(Clock::currentDate().addDays(-367), QTime(10, 0)); }
    static QDateTime to() { return QDateTime(Clock::currentDate(), QTime(2, 0)); }
    static QString text(const QDateTime& at) { return at.toString(u"yyyy-MM-dd HH:mm:ss"_s); }
};

void countRows(benchmark::State& state, TClientDataSet& ds, int aAtLeast)
{
    ds.SetFiltered(false);
    state.counters["rows"] = ds.RecordCount();
    if (ds.RecordCount() < aAtLeast)
        state.SkipWithError("the report came back short");
}

// Target: one row per technician and day of a year of one shop under 800 ms.
void BM_WorkerSaleOfAYear(benchmark::State& state)
{
    using C = WorkerReportChain;
    C::get();
    TClientDataSet ds;
    for (auto _ : state)
        TWorkerReportRule::GetWorkerSale(TDateTime::fromDateTime(C::from()),
                                         TDateTime::fromDateTime(C::to()), u"10:00:00"_s,
                                         u"02:00:00"_s, u"'001'"_s, {}, false, ds,
                                         u"F_WORKERID;F_DATE"_s, false, false, false, true);
    countRows(state, ds, 30 * 365);
}
BENCHMARK(BM_WorkerSaleOfAYear)->Unit(benchmark::kMillisecond);

// Target: one row per technician of the same year under 300 ms.
void BM_WorkerSaleTotalOfAYear(benchmark::State& state)
{
    using C = WorkerReportChain;
    C::get();
    TClientDataSet ds;
    for (auto _ : state)
        TWorkerReportRule::GetWorkerSaleTotal(false, false, C::text(C::from()), C::text(C::to()),
                                              u"10:00:00"_s, u"02:00:00"_s, u"'001'"_s, {}, ds, {},
                                              false, true);
    countRows(state, ds, 30);
}
BENCHMARK(BM_WorkerSaleTotalOfAYear)->Unit(benchmark::kMillisecond);

// Target: the pay sheet of ten shops' 300 technicians for the year under 2 s.
void BM_WorkerSalePayOfAChain(benchmark::State& state)
{
    using C = WorkerReportChain;
    C::get();
    TClientDataSet ds;
    for (auto _ : state)
        TWorkerReportRule::GetWorkerSalePay(C::text(C::from()), C::text(C::to()), u"10:00:00"_s,
                                            u"02:00:00"_s, C::shops(), {}, true, ds,
                                            u"F_WORKERID"_s, false, false, true, true);
    countRows(state, ds, 300);
}
BENCHMARK(BM_WorkerSalePayOfAChain)->Unit(benchmark::kMillisecond);

// Target: the category report of a year of one shop under 2.5 s (the JSON rows of its 30
// technicians, every clock line read once).
void BM_CategoryReportOfAYear(benchmark::State& state)
{
    using C = WorkerReportChain;
    C::get();
    QString json;
    for (auto _ : state)
        json = TBusinessReportRuleClient()
                   .GetWorkerDeductReport(C::text(C::from()), C::text(C::to()), u"10:00:00"_s,
                                          u"02:00:00"_s, u"'001'"_s, {}, false, true, false, {}, 0,
                                          false, false, false)
                   .toString();
    state.counters["chars"] = double(json.size());
    if (!json.contains(u"总钟数"_s))
        state.SkipWithError("no clocks came back");
}
BENCHMARK(BM_CategoryReportOfAYear)->Unit(benchmark::kMillisecond);

// Target: the category report of a chain of ten shops over one month under 3 s.
void BM_CategoryReportOfAChainMonth(benchmark::State& state)
{
    using C = WorkerReportChain;
    C::get();
    QString json;
    for (auto _ : state)
        json = TBusinessReportRuleClient()
                   .GetWorkerDeductReport(C::text(C::to().addDays(-31)), C::text(C::to()),
                                          u"10:00:00"_s, u"02:00:00"_s, C::shops(), {}, false, true,
                                          false, {}, 0, false, false, false)
                   .toString();
    state.counters["chars"] = double(json.size());
}
BENCHMARK(BM_CategoryReportOfAChainMonth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runServerBenchmarks<WorkerReportChain>(argc, argv);
}
