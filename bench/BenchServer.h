#pragma once

#include "ConnectionPool.h"
#include "LocalZone.h"
#include "core/AppServer.h"
#include "methods/UserRuleMethods.h"
#include "rpc/RpcClient.h"
#include "store/DemoShop.h"
#include "store/Store.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <stdexcept>

// The programs name the zone file to the C library first thing in main (readyLocalZone), so
// that local times convert without a stat of the file each; a bench runs as they do, before
// its main starts any thread.
inline const bool kBenchLocalZoneReady = (readyLocalZone(), true);

// The real application server on loopback over a demo chain in a temporary
// SQLite file (with the rows of aSeed added before it starts), with the
// process-wide pool logged in to it (pool lines muted, so that logging does
// not enter the figures).
struct BenchServer
{
    QTemporaryDir dir;
    std::unique_ptr<AppServer> server;
    AppServerSettings s;

    BenchServer(const DemoShopOptions& chain, int poolSize, int maxWaitMs,
                const std::function<void(Store&)>& aSeed = {})
    {
        s.port = 0;
        s.loopbackOnly = true;
        s.user = QStringLiteral("bench");
        s.password = QStringLiteral("bench-pass");
        s.store.file = dir.filePath(QStringLiteral("kiv.db"));
        {
            Store store(s.store);
            store.open();
            QSqlDatabase db = store.database();
            DemoShop::create(db, chain, QStringLiteral("bench"));
            if (aSeed)
                aSeed(store);
        }
        server = std::make_unique<AppServer>(s);
        server->start();
        TFixedConnectionPool::SetLogFunction([](const QString&) {});
        takePool(poolSize, maxWaitMs);
    }

    // The process-wide pool talks to this server: the last server made takes it, so a
    // benchmark of an earlier one takes it back before its calls.
    void takePool(int poolSize, int maxWaitMs)
    {
        InstallConnectionPool(std::make_unique<TFixedConnectionPool>(
            QStringLiteral("127.0.0.1"), s.user, s.password, server->port(), poolSize, 60000,
            600000, maxWaitMs));
        logInPool(clientSettings());
    }

    // The process-wide pool's station logs in on a connection of its own: the pool holds
    // only what the benchmark borrows.
    static void logInPool(const RpcClientSettings& aServer)
    {
        RpcClient login(std::make_unique<RpcTcpTransport>(aServer));
        login.setStation(GetConnectionPool().Station());
        login.open();
        logIn(login);
    }

    // The pool ends its station's login as it goes, so it goes while the server still
    // listens (and before the process's exit has torn down what a connection needs).
    ~BenchServer()
    {
        FreeConnectionPool();
        TFixedConnectionPool::SetLogFunction({});
    }
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;

    RpcClientSettings clientSettings() const
    {
        RpcClientSettings c;
        c.port = server->port();
        c.user = s.user;
        c.password = s.password;
        return c;
    }

    // The station of the connection acts as the demo administrator.
    static void logIn(RpcClient& conn)
    {
        QString message, rights, shop;
        if (!conn.invoke(TUserRule::Login, QStringLiteral("admin"), QStringLiteral("bench"),
                         message, rights, shop))
            throw std::runtime_error("bench: the administrator's login was refused");
    }

    // A logged-in connection of the benchmark's own, beside the pool.
    std::unique_ptr<RpcClient> connect() const
    {
        auto conn =
            std::make_unique<RpcClient>(std::make_unique<RpcTcpTransport>(clientSettings()));
        conn->open();
        logIn(*conn);
        return conn;
    }
};

// One shop of 80 workers and no members, bills or lines: the month benchmarks seed their own
// history into it.
inline DemoShopOptions oneShopOfWorkers(int aRoomsAndTags)
{
    DemoShopOptions o;
    o.shops = 1;
    o.roomsPerShop = aRoomsAndTags;
    o.handTagsPerShop = aRoomsAndTags;
    o.workersPerShop = 80;
    o.members = 0;
    o.openBillsPerShop = 0;
    o.linesPerShop = 0;
    return o;
}

// The first column of a query on a seed's database, for the ids a seed builds on.
inline QStringList seedColumn(QSqlDatabase& aDb, const QString& aSql)
{
    QStringList out;
    QSqlQuery q(aDb);
    q.exec(aSql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The one fixture of a benchmark program, made on its first use; main resets it before
// the program ends, so the server stops while Qt is still there.
template <class T>
struct BenchFixture
{
    static std::unique_ptr<T>& instance()
    {
        static std::unique_ptr<T> fixture;
        return fixture;
    }
    static T& get()
    {
        if (!instance())
            instance() = std::make_unique<T>();
        return *instance();
    }
};

// The main of a benchmark program over one server fixture: the fixture goes before Qt does.
template <class T> int runServerBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchFixture<T>::instance().reset();
    return 0;
}
