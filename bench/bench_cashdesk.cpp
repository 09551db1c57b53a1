/*
 * Times two cash-desk jobs against seeded SQLite databases: the search for anomalies among 10,000
 * checkouts and, when KIV_BENCH_RECONCILIATION is defined, bringing one changed bill in a local
 * database into line with the central one. Each benchmark takes its server from a fixture through
 * get() before the timed loop, so starting and seeding are not measured. Both fixtures fill their
 * tables through insertRow and share the shop options of AnomalyShop::chain(). The fixtures
 * outlive the benchmark functions, so main hands over or runs a closing step that resets them.
 */
#include "BenchServer.h"
#include "proxies/CheckOutRuleClient.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#ifdef KIV_BENCH_RECONCILIATION
#include "BenchWindows.h"
#include "Checkout/UpdateLocalCheckOutRuleUnt.h"
#else
#include <QCoreApplication>
#endif

#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Inserts a row; every other column that may not be null gets 0 (SQLite's table_info).
void insertRow(Store& aStore, const QString& aTable, const QVariantMap& aValues)
{
    // QVariantMap gives keys and values in the same key order, so column n and bind n belong
    // together; the loop below must append to both lists to keep it so.
    QStringList columns = aValues.keys();
    QVariantList binds = aValues.values();
    QSqlQuery info = aStore.exec(u"PRAGMA table_info(%1)"_s.arg(aTable));
    while (info.next()) {
        const QString name = info.value(1).toString();
        // Columns 3 and 4 of table_info are the not-null flag and the default. A column with a
        // default is left out of the INSERT so that SQLite fills it in. Text columns get the 0 as
        // well.
        if (info.value(3).toInt() != 0 && info.value(4).isNull() &&
            !columns.contains(name, Qt::CaseInsensitive)) {
            columns << name;
            binds << 0;
        }
    }
    // Table and column names cannot be bound, so they go into the text; the values are bound, one
    // question mark per column.
    aStore.exec(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
                    aTable, columns.join(u','), QStringList(columns.size(), u"?"_s).join(u',')),
                binds);
}

constexpr int kCheckouts = 10000;

// A month of 10,000 checkouts of one shop, one every four minutes or so, with a missing
// number every 500 bills and a night without bills every day.
struct AnomalyShop : BenchFixture<AnomalyShop>
{
    BenchServer bench;
    AnomalyShop() : bench(chain(), 1, 1000, &seed) {}
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.members = 0;
        return o;
    }
    static void seed(Store& s)
    {
        // One transaction spans the 10,000 inserts; otherwise SQLite would commit each row by
        // itself and seeding would be far slower.
        s.database().transaction();
        QDateTime at(QDate(2026, 2, 1), QTime(10, 0));
        for (int i = 1; i <= kCheckouts; ++i) {
            // Integer division makes the gaps: bill 499 gets number 499 and bill 500 gets 501, so
            // 500 is missing; bill 1000 gets 1002, so 1001 is missing. The last bill gets 10020,
            // which makes 20 gaps.
            const int number = i + i / 500;
            // The first bill falls at 10:03:50 and the first one past 23:00 at 23:02:00; the next
            // is 11 hours later, at 10:02:00. Some 204 bills a day spread the data over about 49
            // days, so the end of the queried range must stay late in March.
            at = at.addSecs(at.time().hour() >= 23 ? 11 * 3600 : 230);
            insertRow(
                s, u"T_CHECKOUT"_s,
                {{u"F_ID"_s, u"001-%1"_s.arg(number, 10, 10, QChar(u'0'))},
                 {u"F_SHOPID"_s, u"001"_s},
                 {u"F_DATETIME"_s, storeValue(s.driver(), OleVariant(TDateTime::fromDateTime(at)),
                                              CatalogueFieldType::DateTime)},
                 {u"F_GATHERING"_s, s.driver().moneyValue(Currency(88))}});
        }
        s.database().commit();
    }
};

// Target: under 500 ms for the month (the window runs it on its background task).
void BM_CheckoutAnomaliesMonth(benchmark::State& state)
{
    AnomalyShop::get();
    TCheckOutRuleClient proxy;
    for (auto _ : state) {
        int count = 0;
        TClientDataSet rows;
        rows.SetData(proxy.GetVCheckOutByTimeAndAutoID(u"2026-02-01"_s, u"2026-03-31 23:59:59"_s,
                                                       u"'001'"_s, 24, count));
        // The call fills count, which must be above zero and agree with the rows received, so an
        // empty or incomplete answer is not timed as a success.
        if (count == 0 || rows.RecordCount() != count) {
            state.SkipWithError("no anomalies found");
            break;
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_CheckoutAnomaliesMonth)->Unit(benchmark::kMillisecond)->Iterations(10);

#ifdef KIV_BENCH_RECONCILIATION
constexpr int kLines = 20;

// A shop's local server beside the central database, both holding bill R1 of checkout K1
// with 20 lines, each with a technician and its queue statistics.
struct LocalShop : BenchFixture<LocalShop>
{
    // Declared before the server so that it is destroyed after it: the database files must outlast
    // the server that has them open.
    QTemporaryDir dir;
    std::unique_ptr<AppServer> server;

    LocalShop()
    {
        AppServerSettings s;
        s.port = 0;
        s.loopbackOnly = true;
        s.user = u"bench"_s;
        s.password = u"bench-pass"_s;
        s.store.file = dir.filePath(u"local.db"_s);
        // Copied once the local file is set, so the central store differs from the local one in
        // its file alone.
        StoreSettings central = s.store;
        central.file = dir.filePath(u"central.db"_s);
        s.central = central;
        // Each store is filled and closed again within its pass, before the server opens the same
        // two files.
        for (const StoreSettings& settings : {s.store, central}) {
            Store store(settings);
            store.open();
            QSqlDatabase db = store.database();
            DemoShop::create(db, AnomalyShop::chain(), u"bench"_s);
            bill(store);
        }
        server = std::make_unique<AppServer>(s);
        server->start();
        TFixedConnectionPool::SetLogFunction([](const QString&) {});
        // Port 0 lets the system choose a free port, so the pool can be built only after start(),
        // when port() tells the real one.
        InstallConnectionPool(std::make_unique<TFixedConnectionPool>(
            u"127.0.0.1"_s, s.user, s.password, server->port(), 1, 60000, 600000, 1000));
        RpcClientSettings c;
        c.port = server->port();
        c.user = s.user;
        c.password = s.password;
        BenchServer::logInPool(c);
        // Centrally the bill was changed: every line has a new remark.
        server->central()->exec(u"UPDATE T_CONSUME SET F_REMARK = '改单后'"_s);
        server->central()->exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = NULL"_s);
        server->central()->exec(u"DELETE FROM T_CHECKOUT"_s);
    }
    ~LocalShop()
    {
        FreeConnectionPool();
        TFixedConnectionPool::SetLogFunction({});
    }
    static void bill(Store& s)
    {
        insertRow(s, u"T_CHECKOUT"_s, {{u"F_ID"_s, u"K1"_s}, {u"F_SHOPID"_s, u"001"_s}});
        insertRow(s, u"T_RECEIVE"_s,
                  {{u"F_ID"_s, u"R1"_s}, {u"F_SHOPID"_s, u"001"_s}, {u"F_CHECKOUTID"_s, u"K1"_s}});
        for (int l = 0; l < kLines; ++l) {
            const QString line = u"C%1"_s.arg(l);
            insertRow(s, u"T_CONSUME"_s, {{u"F_ID"_s, line}, {u"F_RECEIVEID"_s, u"R1"_s}});
            insertRow(s, u"T_CONSUMEWORKER"_s,
                      {{u"F_ID"_s, u"W%1"_s.arg(l)},
                       {u"F_CONSUMEID"_s, line},
                       {u"F_RECEIVEID"_s, u"R1"_s}});
            insertRow(s, u"T_WORKERQUEUESTATISTICS"_s,
                      {{u"F_ID"_s, u"S%1"_s.arg(l)}, {u"F_CONSUMEWORKERID"_s, u"W%1"_s.arg(l)}});
        }
    }
    // The local copy as it was before the change.
    void stale()
    {
        // The reconciliation changes this copy, so it has to be put back before every pass. The
        // statements have no WHERE and cover whole tables; deleting first lets K1 be inserted
        // again without a duplicate.
        Store& s = server->store();
        s.exec(u"UPDATE T_CONSUME SET F_REMARK = NULL"_s);
        s.exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K1'"_s);
        s.exec(u"DELETE FROM T_CHECKOUT"_s);
        insertRow(s, u"T_CHECKOUT"_s, {{u"F_ID"_s, u"K1"_s}, {u"F_SHOPID"_s, u"001"_s}});
    }
};

// Target: under 200 ms to bring a changed 20-line bill into line.
void BM_ReconcileChangedBill(benchmark::State& state)
{
    LocalShop& shop = LocalShop::get();
    for (auto _ : state) {
        // Restoring the old copy is kept out of the measured time.
        state.PauseTiming();
        shop.stale();
        state.ResumeTiming();
        TUpdateLocalCheckOutRule rule;
        if (!rule.ProcessLocalCheckOut(u"'R1'"_s, u"K1"_s, true)) {
            state.SkipWithError("the local server refused the change set");
            break;
        }
    }
}
BENCHMARK(BM_ReconcileChangedBill)->Unit(benchmark::kMillisecond)->Iterations(50);
#endif

} // namespace

int main(int argc, char** argv)
{
    const auto atExit = [] {
        AnomalyShop::instance().reset();
#ifdef KIV_BENCH_RECONCILIATION
        LocalShop::instance().reset();
#endif
    };
#ifdef KIV_BENCH_RECONCILIATION
    // The reconciliation's rules live where the windows are built: offscreen, as every window
    // benchmark runs.
    return runWindowBenchmarks(argc, argv, atExit);
#else
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs while app still exists, so the fixture's server and database are closed before the Qt
    // application object goes.
    atExit();
    return 0;
#endif
}
