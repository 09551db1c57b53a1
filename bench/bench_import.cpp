/*
 * Times how long TAddWorkerByReadxlsLogic takes to bring in a 1,000-row sheet: once for ReadRows
 * alone, which fills and checks the grid in memory, and once for Import, which sends that grid to
 * a server over loopback. sheet() builds the rows for both. The round trip runs against the one
 * shared ImportShop, whose counter gives each iteration worker numbers of its own. main states the
 * goals in milliseconds and passes on a reset that drops the shop.
 */
#include "BenchRatio.h"
#include "BenchServer.h"

#include "AppInfo.h"
#include "Worker/AddWorkerByReadxlsLogic.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_import {

constexpr int kRows = 1000;

// A sheet of kRows workers, numbered from aFirst.
TAddWorkerByReadxlsLogic::TSheetRows sheet(int aFirst)
{
    TAddWorkerByReadxlsLogic::TSheetRows rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows << QStringList{u"B%1"_s.arg(aFirst + i),
                            u"导入%1"_s.arg(i % 1000),
                            u"女"_s,
                            u"001"_s,
                            u"足疗技师"_s,
                            u"2024-03-01"_s,
                            QString(),
                            u"技师卡"_s,
                            QString::number(aFirst + i),
                            u"13800000000"_s,
                            u"某路"_s,
                            u"批量导入"_s};
    return rows;
}

struct ImportShop : BenchFixture<ImportShop>
{
    BenchServer bench;
    int next = 100000;

    ImportShop() : bench(DemoShopOptions{}, 4, 5000)
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
    }
};

// Target: a 1,000-row sheet read into the grid and checked under 300 ms.
void BM_ReadAndCheckSheet(benchmark::State& state)
{
    const TAddWorkerByReadxlsLogic::TSheetRows rows = sheet(1);
    TAddWorkerByReadxlsLogic logic;
    logic.SetHeadships({{u"01"_s, u"足疗技师"_s}});
    for (auto _ : state) {
        const QStringList errors = logic.ReadRows(rows);
        benchmark::DoNotOptimize(errors);
    }
    // One logic object reads the same sheet in every iteration, so the count matches only if
    // ReadRows replaces the earlier rows instead of adding to them.
    if (logic.cdsImport.RecordCount() != kRows)
        state.SkipWithError("the sheet's rows did not all reach the grid");
}
BENCHMARK(BM_ReadAndCheckSheet)->Unit(benchmark::kMillisecond);

// Target: the 1,000 workers imported over loopback under 2 s.
void BM_ImportRoundTrip(benchmark::State& state)
{
    ImportShop& shop = ImportShop::get();
    TAddWorkerByReadxlsLogic logic;
    logic.SetHeadships({{u"01"_s, u"足疗技师"_s}});
    int imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed preparation. The rounds import numbers from B100000, B101000 and B102000 on, so
        // no round repeats a number of an earlier one.
        logic.ReadRows(sheet(shop.next));
        shop.next += kRows;
        state.ResumeTiming();
        imported = logic.Import().imported;
    }
    if (imported != kRows)
        state.SkipWithError("not every row was imported");
    state.counters["rows"] = imported;
}
// The fixed count becomes part of the reported name, which is why main looks for
// BM_ImportRoundTrip/iterations:3.
BENCHMARK(BM_ImportRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace bench_import

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runWithGoals(argc, argv, {}, {}, [] { bench_import::ImportShop::instance().reset(); },
                        {{"BM_ReadAndCheckSheet", 300}, {"BM_ImportRoundTrip/iterations:3", 2000}});
}
