// The technicians' reports over loopback SQLite: a year of one shop's 30 technicians by day
// and for the period, and the pay sheet of a chain of ten shops (300 technicians) for the year;
// the category report of that year and of the chain's month, and its rows on the station.
#include "BenchServer.h"
#include "ShopHistory.h"
#include "WorkerDeductDetailLogic.h"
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

// Target: the rows of 60 technicians in about 200 columns (the JSON filled in, the clock
// totals copied, the order and the wage) under 300 ms.
void BM_CategoryRowsOf60Technicians(benchmark::State& state)
{
    const QStringList categories{u"足疗"_s, u"推拿"_s, u"修脚"_s, u"饮品"_s};
    const QStringList columns =
        WorkerDeductDetail::Columns(u"点钟"_s, u"轮钟"_s, categories, {u"迟到"_s, u"表扬"_s});
    QStringList objects;
    for (int w = 0; w < 60; ++w) {
        QStringList members{u"\"工号\":\"%1\""_s.arg(1001 + w),
                            u"\"排序工号\":\"%1\""_s.arg(1001 + w)};
        for (const QString& c : columns)
            if (c.contains(u'|'))
                members << u"\""_s + c + u"\":\"%1.25\""_s.arg(w + 1);
        objects << u'{' + members.join(u',') + u'}';
    }
    const QString json = u"{\"data\":["_s + objects.join(u',') + u"]}"_s;
    TClientDataSet clocks;
    clocks.AddFieldDef(u"工号"_s, ftWideString, 10);
    clocks.AddFieldDef(u"钟数明细"_s, ftWideString, 200);
    clocks.AddFieldDef(u"总钟数"_s, ftCurrency);
    clocks.CreateDataSet();
    for (int w = 0; w < 60; ++w) {
        clocks.Append();
        clocks.FieldByName(u"工号"_s)->SetAsString(QString::number(1001 + w));
        clocks.FieldByName(u"钟数明细"_s)->SetAsString(u"01-01:3;01-02:4"_s);
        clocks.FieldByName(u"总钟数"_s)->SetAsCurrency(Currency(7));
        clocks.Post();
    }
    TClientDataSet main;
    WorkerDeductDetail::Build(main, u"点钟"_s, u"轮钟"_s, categories, {u"迟到"_s, u"表扬"_s});
    for (auto _ : state)
        WorkerDeductDetail::Fill(main, json, &clocks, nullptr, nullptr, u"'001'"_s, false);
    state.counters["columns"] = main.FieldCount();
    state.counters["rows"] = main.RecordCount();
    if (main.RecordCount() != 60)
        state.SkipWithError("rows lost");
}
BENCHMARK(BM_CategoryRowsOf60Technicians)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runServerBenchmarks<WorkerReportChain>(argc, argv);
}
