#include "BenchServer.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "rules/QueueRotation.h"
#include "store/DemoShop.h"
#include "store/Store.h"

#include "DateTime.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

// The rotation of a shop of 200 technicians in 3 headships with 2,000 clock
// records: the pure pick, the shop's refresh on SQLite, and a dispatch's pick
// over loopback (each runs on every item and every clock end).
namespace {

constexpr int kTechnicians = 200;
constexpr int kRecords = 2000;
const QString kHeadships[] = {u"01"_s, u"02"_s, u"03"_s};

QList<QueueRotation::Row> pureRows()
{
    QList<QueueRotation::Row> rows;
    for (int i = 0; i < kTechnicians; ++i) {
        QueueRotation::Row r;
        r.workerId = u"W%1"_s.arg(i, 4, 10, QChar(u'0'));
        r.headshipId = kHeadships[i % 3];
        r.originalIndex = i / 3 + 1;
        r.nextIndex = r.originalIndex;
        r.turns = (i * 7) % 5;
        // Most of the shop is busy at the evening's peak.
        r.workerState = i % 4 == 0 ? QueueRotation::Waiting : QueueRotation::OnClock;
        rows << r;
    }
    return rows;
}

void BM_QueuePurePick(benchmark::State& state)
{
    const QList<QueueRotation::Row> rows = pureRows();
    QueueRotation::PickFacts facts;
    for (int i = 0; i < kTechnicians; ++i)
        facts.workers.insert(rows[i].workerId, {i % 2 ? u"男"_s : u"女"_s, 3});
    facts.now = QTime(20, 0);
    for (auto _ : state) {
        for (const QString& h : kHeadships)
            benchmark::DoNotOptimize(QueueRotation::pick(rows, {h, u"女"_s, 1, u"0001"_s}, facts));
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_QueuePurePick)->Unit(benchmark::kMicrosecond);

// The server on loopback over the demo shop with its technicians queued and
// a day of clock records.
struct QueueShop
{
    QString shop = u"001"_s;
    BenchServer bench;

    QueueShop() : bench(chain(), 2, 5000, [this](Store& store) { addClockRecords(store); }) {}

    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.workersPerShop = kTechnicians;
        o.members = 0;
        return o;
    }
    // The demo seats every technician in his rotation; a day of clock records on top.
    void addClockRecords(Store& store) const
    {
        StoreTransaction t(store);
        QSqlQuery w =
            store.exec(u"SELECT F_ARCHIVESID, F_HEADSHIPID FROM T_WORKER WHERE F_SHOPID = ? "
                       u"ORDER BY F_ID"_s,
                       {shop});
        QList<std::pair<QString, QString>> workers;
        while (w.next())
            workers << std::pair{w.value(0).toString(), w.value(1).toString()};
        w.finish();
        const QDateTime now = Clock::currentDateTime();
        for (int r = 0; r < kRecords; ++r) {
            const auto& [id, headship] = workers[r % workers.size()];
            store.exec(
                u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, F_HEADSHIPID, "
                u"F_DATETIME, F_TYPE, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, "
                u"F_CONSUMEWORKERID, F_SHOPID) VALUES (?, ?, ?, ?, '正常', 2, ?, 1, ?, ?)"_s,
                {u"S%1"_s.arg(r), id, headship, now.addSecs(-r), r % 3, u"X%1"_s.arg(r), shop});
        }
        t.commit();
    }

    static std::unique_ptr<QueueShop>& instance()
    {
        static std::unique_ptr<QueueShop> shop;
        return shop;
    }
    static QueueShop& get()
    {
        if (!instance())
            instance() = std::make_unique<QueueShop>();
        return *instance();
    }
};

void BM_QueueUpdateStateSqlite(benchmark::State& state)
{
    QueueShop& shop = QueueShop::get();
    TWorkerQueueRuleClient q;
    for (auto _ : state)
        benchmark::DoNotOptimize(q.UpdateState(shop.shop));
}
BENCHMARK(BM_QueueUpdateStateSqlite)->Unit(benchmark::kMillisecond);

void BM_QueueGetFirstWorkerByHeadShipLoopback(benchmark::State& state)
{
    QueueShop& shop = QueueShop::get();
    TWorkerQueueRuleClient q;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            q.GetFirstWorkerByHeadShip(u"R1"_s, shop.shop, u"01"_s, u"随意"_s, 0, u"0001"_s));
        state.PauseTiming();
        shop.bench.server->store().exec(u"DELETE FROM KIV_QUEUERESERVE"_s);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QueueGetFirstWorkerByHeadShipLoopback)->Unit(benchmark::kMillisecond);

// A board's queue refresh as its background task runs it, over loopback.
void BM_QueueBoardRefreshLoopback(benchmark::State& state)
{
    QueueShop& shop = QueueShop::get();
    TWorkerQueueRuleClient q;
    for (auto _ : state) {
        benchmark::DoNotOptimize(q.GetVByShopID(shop.shop, true));
        QString c[7];
        q.GetWorkerCount(shop.shop, c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
        benchmark::DoNotOptimize(q.GetWorkerQueueByDynamic(shop.shop));
        benchmark::DoNotOptimize(q.GetWQSNotCheckOutFinished(shop.shop, u"'01'"_s));
        benchmark::DoNotOptimize(q.GetAbnormalWorkerQueue(shop.shop));
        int checkedOut = 0, open = 0, allOpen = 0;
        q.GetOneDayTotalAmountByShop(shop.shop, checkedOut, open, allOpen);
    }
}
BENCHMARK(BM_QueueBoardRefreshLoopback)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The server ends while the database drivers are there.
    QueueShop::instance().reset();
    return 0;
}
