#pragma once

#include "PgTestServer.h"

#include "../server/TestServer.h"

#include "store/Store.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The two databases a storage test runs on.
enum class Dialect
{
    Sqlite,
    Postgres
};

inline std::string dialectName(Dialect d)
{
    return d == Dialect::Postgres ? "PostgreSQL" : "SQLite";
}

// A fixture of one opened store of the test's dialect: a SQLite file in a
// temporary folder, or a new database on the private PostgreSQL server
// (the test is skipped when this machine cannot run one).
class DialectStoreTest : public ::testing::TestWithParam<Dialect>
{
protected:
    void SetUp() override
    {
        StoreSettings settings;
        if (GetParam() == Dialect::Postgres) {
            PgTestServer* pg = PgTestServer::get();
            if (!pg)
                GTEST_SKIP() << "PostgreSQL: " << PgTestServer::unavailableReason().toStdString();
            settings = pg->newDatabase();
        } else {
            settings.file = m_dir.filePath(QStringLiteral("kiv.db"));
        }
        m_store = std::make_unique<Store>(settings);
        m_store->open();
    }

    Store& store() { return *m_store; }

    QTemporaryDir m_dir;
    std::unique_ptr<Store> m_store;
};

// The application server on loopback over a store of the test's dialect, its
// demo chain built. A fixture that derives returns from its own SetUp when
// this one skipped (IsSkipped()).
class DialectServerTest : public ::testing::TestWithParam<Dialect>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Dialect::Postgres) {
            PgTestServer* pg = PgTestServer::get();
            if (!pg)
                GTEST_SKIP() << "PostgreSQL: " << PgTestServer::unavailableReason().toStdString();
            server = std::make_unique<TestServer>(pg->newDatabase());
        } else {
            server = std::make_unique<TestServer>();
        }
    }

    std::unique_ptr<TestServer> server;
};

// The same, with the station's connection pool pointed at the server, as the
// proxies of a station reach it.
class DialectPooledServerTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        server->installPool(2, 5000);
    }
    void TearDown() override { TestServer::removePool(); }
};

// Every row of every table of the store, each table's rows sorted: what a refused save must
// leave as it was. Without aCounters the id counters are left out (an id drawn and not used
// stores nothing).
inline QStringList wholeStoreDump(Store& store, bool aCounters = false)
{
    QStringList out;
    QStringList tables = store.database().tables();
    tables.sort(Qt::CaseInsensitive);
    for (const QString& t : std::as_const(tables)) {
        if (!aCounters && t.compare(QStringLiteral("KIV_IDCOUNTER"), Qt::CaseInsensitive) == 0)
            continue;
        QSqlQuery q = store.exec(QStringLiteral("SELECT * FROM ") + store.driver().quote(t));
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            rows << cells.join(QLatin1Char('|'));
        }
        rows.sort();
        out << t + QStringLiteral(": ") + rows.join(QStringLiteral("; "));
    }
    return out;
}

#define KIV_INSTANTIATE_FOR_DIALECTS(Fixture)                                                      \
    INSTANTIATE_TEST_SUITE_P(Dialects, Fixture,                                                    \
                             ::testing::Values(Dialect::Sqlite, Dialect::Postgres),                \
                             [](const auto& info) { return dialectName(info.param); })
