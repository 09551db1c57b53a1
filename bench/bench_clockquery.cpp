/*
 * Times a month of one shop's clock records: fetching them over the connection and, when
 * KIV_BENCH_CLOCK_GRID is defined, working out their minutes and refreshing the grid model.
 * ClockChain owns the server and the connection, and its seed writes one record for each
 * technician row. The first benchmark asks the server in every pass, while the second fetches one
 * packet up front and measures local work alone. The same macro picks the runner in main.
 */
#include "BenchServer.h"
#include "proxies/WorkerQueueRuleClient.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"
#include "rpc/RpcClient.h"

#ifdef KIV_BENCH_CLOCK_GRID
#include "WorkerQueue/WorkerQueueQueryLogic.h"
#include "grid/DataSetModel.h"

#include "BenchWindows.h"
#else
#include <QCoreApplication>
#endif

#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// A month of 20,000 clocks of one shop: every technician line of the demo's bills has its
// clock record, the records spread over the last thirty days.
struct ClockChain : BenchFixture<ClockChain>
{
    BenchServer bench;
    // Declared after the server, so the connection is closed before the server goes.
    std::unique_ptr<RpcClient> conn;

    ClockChain() : bench(chain(), 1, 1000, &seed)
    {
        conn = bench.connect();
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 60;
        o.handTagsPerShop = 60;
        o.workersPerShop = 40;
        o.members = 0;
        o.openBillsPerShop = 2000;
        o.linesPerShop = 20000;
        return o;
    }
    static void seed(Store& store)
    {
        QSqlDatabase db = store.database();
        // One transaction holds all the inserts, which spares a commit for each of the many rows.
        db.transaction();
        QSqlQuery lines(db);
        lines.exec(u"SELECT F_ID, F_WORKERID FROM T_CONSUMEWORKER ORDER BY F_ID"_s);
        QSqlQuery insert(db);
        insert.prepare(u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, F_HEADSHIPID, "
                       u"F_DATETIME, F_TYPE, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, "
                       u"F_CONSUMEWORKERID, F_SHOPID) VALUES (?, ?, '01', ?, '正常', 2, 1, 1, ?, "
                       u"'001')"_s);
        const QDateTime now = Clock::currentDateTime();
        int n = 0;
        while (lines.next()) {
            // Values bind by position, so these calls must keep the order of the question marks:
            // id, worker, time, technician row.
            insert.addBindValue(u"BS%1"_s.arg(++n));
            insert.addBindValue(lines.value(1));
            // Spreads the rows over 30 days and, within a day, over 600 minutes. Row 31 lies 1 day
            // and 31 minutes back; the oldest lie 29 days and 599 minutes back.
            insert.addBindValue(now.addSecs(-3600LL * 24 * (n % 30) - 60 * (n % 600)));
            insert.addBindValue(lines.value(0));
            insert.exec();
        }
        db.commit();
    }
    static OleVariant month(TWorkerQueueRuleClient& p)
    {
        // Starting 31 days back reaches past the oldest seeded row, which is less than 30 days
        // old.
        const QDate today = Clock::currentDate();
        return p.GetWorkerQueueStatisticsDetail(
            today.addDays(-31).toString(u"yyyy-MM-dd"_s), today.toString(u"yyyy-MM-dd"_s),
            u"10:00:00"_s, u"02:00:00"_s, u"'001'"_s, QString(), false);
    }
};

// Target: the month's clocks over loopback under 300 ms.
void BM_GetWorkerQueueStatisticsDetailOfAMonth(benchmark::State& state)
{
    TWorkerQueueRuleClient p(ClockChain::get().conn.get());
    int rows = 0;
    for (auto _ : state) {
        TClientDataSet ds;
        ds.SetData(ClockChain::month(p));
        rows = ds.RecordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GetWorkerQueueStatisticsDetailOfAMonth)->Unit(benchmark::kMillisecond);

#ifdef KIV_BENCH_CLOCK_GRID
// Target: the window's list with its calculated minutes, and its grid, under 200 ms.
void BM_FillClockGridOfAMonth(benchmark::State& state)
{
    TWorkerQueueRuleClient p(ClockChain::get().conn.get());
    // Fetched once before the loop, so the server's time is not part of this figure.
    const OleVariant packet = ClockChain::month(p);
    TClientDataSet ds;
    // The model keeps a pointer to the dataset, so it is declared after it and destroyed first.
    TDataSetModel model(&ds);
    model.setColumns({{u"F_SHOWWORKERID"_s, u"工号"_s},
                      {u"F_REALYMinutes"_s, u"上钟(分)"_s},
                      {u"F_GlomMinutes"_s, u"偷钟(分)"_s}});
    model.setFooters({{u"F_REALYMinutes"_s, TGridFooter::Sum, QString()}});
    for (auto _ : state) {
        WorkerQueueQuery::LoadWithMinutes(ds, packet, WorkerQueueQuery::TMinutesKind::Statistics);
        model.refresh();
        // Column 1 is F_REALYMinutes, the one with the sum footer, so asking for its text brings
        // the total into the measured work.
        benchmark::DoNotOptimize(model.footerText(1));
    }
    state.counters["rows"] = ds.RecordCount();
}
BENCHMARK(BM_FillClockGridOfAMonth)->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char** argv)
{
    const auto atExit = [] {
        ClockChain::instance().reset();
    };
#ifdef KIV_BENCH_CLOCK_GRID
    return runWindowBenchmarks(argc, argv, atExit);
#else
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Called while the application object still exists; left to static destruction, the server and
    // connection would go after it.
    atExit();
    return 0;
#endif
}
