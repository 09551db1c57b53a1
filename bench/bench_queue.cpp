#include "ConnectionPool.h"
#include "core/AppServer.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "rules/QueueRotation.h"
#include "store/DemoShop.h"
#include "store/Store.h"

#include "DateTime.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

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
    QTemporaryDir dir;
    std::unique_ptr<AppServer> server;
    QString shop = u"001"_s;

    QueueShop()
    {
        AppServerSettings s;
        s.port = 0;
        s.loopbackOnly = true;
        s.user = u"kivds"_s;
        s.password = u"bench"_s;
        s.store.file = dir.filePath(u"kiv.db"_s);
        {
            Store store(s.store);
            store.open();
            DemoShopOptions o;
            o.shops = 1;
            o.workersPerShop = kTechnicians;
            o.members = 0;
            QSqlDatabase db = store.database();
            DemoShop::create(db, o, u"bench"_s);
            StoreTransaction t(store);
            QSqlQuery w =
                store.exec(u"SELECT F_ARCHIVESID, F_HEADSHIPID FROM T_WORKER WHERE F_SHOPID = ? "
                           u"ORDER BY F_ID"_s,
                           {shop});
            QList<std::pair<QString, QString>> workers;
            while (w.next())
                workers << std::pair{w.value(0).toString(), w.value(1).toString()};
            w.finish();
            int n = 0;
            for (const auto& [id, headship] : std::as_const(workers)) {
                ++n;
                store.exec(u"INSERT INTO T_WORKERQUEUE (F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, "
                           u"F_CURRENTINDEX, F_ORIGINALINDEX, F_TRUNTIMES, F_WORKERSTATE, "
                           u"F_QUEUESTATE, F_ISOVERTIME, F_LASTINDEX, F_NEXTINDEX, "
                           u"F_BEFORESPELLINDEX, F_ISOUT, F_ISTHEWATCH) "
                           u"VALUES (?, ?, ?, ?, ?, ?, 0, 1, 2, 0, 0, ?, 0, 0, 0)"_s,
                           {u"Q%1"_s.arg(n), id, headship, shop, n, n, n});
            }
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
        server = std::make_unique<AppServer>(s);
        server->start();
        TFixedConnectionPool::SetLogFunction([](const QString&) {});
        InstallConnectionPool(std::make_unique<TFixedConnectionPool>(
            u"127.0.0.1"_s, s.user, s.password, server->port(), 2, 60000, 600000, 5000));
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
        shop.server->store().exec(u"DELETE FROM KIV_QUEUERESERVE"_s);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QueueGetFirstWorkerByHeadShipLoopback)->Unit(benchmark::kMillisecond);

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
