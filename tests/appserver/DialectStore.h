#pragma once

#include "PgTestServer.h"

#include "../server/TestServer.h"

#include "store/Store.h"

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

#define KIV_INSTANTIATE_FOR_DIALECTS(Fixture)                                                      \
    INSTANTIATE_TEST_SUITE_P(Dialects, Fixture,                                                    \
                             ::testing::Values(Dialect::Sqlite, Dialect::Postgres),                \
                             [](const auto& info) { return dialectName(info.param); })
