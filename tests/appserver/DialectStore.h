#pragma once

#include "PgTestServer.h"

#include "../server/TestServer.h"

#include "DateTime.h"
#include "Params.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "rpc/RpcBind.h"
#include "rpc/RpcClient.h"
#include "store/Store.h"
#include "store/UserPassword.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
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

// A user of shop 001 who holds exactly aRights, logged in on a station of his own.
inline std::unique_ptr<RpcClient> userWithOnlyRights(TestServer& aServer, const QString& aName,
                                                     std::initializer_list<int> aRights)
{
    QString rights(307, u'0');
    for (int r : aRights)
        rights[r - 1] = u'6';
    aServer.server().store().exec(
        QStringLiteral("INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, "
                       "F_USEFULSTATE, F_SHOPID) VALUES (?, ?, ?, 0, '001')"),
        {aName, hashUserPassword(QStringLiteral("only-pw")), rights});
    return aServer.openClient(aName, QStringLiteral("only-pw"));
}

// Inputs of the method's kinds, the plainest of each: enough to pass the wire's check; every
// text is aText.
inline RpcParams plainInputs(const RpcMethodInfo& m, const QString& aText = QString())
{
    RpcParams params;
    for (int i = 0; i < m.paramCount; ++i) {
        const RpcSlot& slot = m.params[i];
        if (slot.direction == RpcDirection::Out)
            continue;
        const RpcKinds k = slot.kinds;
        if (k & rpcKind(RpcType::WideString))
            params.push_back(rpcParam(i, aText));
        else if (k & rpcKind(RpcType::Int32))
            params.push_back(rpcParam(i, 0));
        else if (k & rpcKind(RpcType::Bool))
            params.push_back(rpcParam(i, false));
        else if (k & rpcKind(RpcType::Currency))
            params.push_back(rpcParam(i, Currency()));
        else if (k & rpcKind(RpcType::DateTime))
            params.push_back(rpcParam(i, TDateTime()));
        else if (k & rpcKind(RpcType::Double))
            params.push_back(rpcParam(i, 0.0));
        else if (k & rpcKind(RpcType::ParamList))
            params.push_back(rpcParam(i, TParams()));
        else
            params.push_back({i, RpcType::Null, OleVariant()});
    }
    return params;
}

// A change set as the stations send it: a row of F_Table and F_Delta (its binary form) per
// table, in the given order; a Null delta adds no row.
inline OleVariant changeSetOf(const QList<std::pair<QString, OleVariant>>& rows)
{
    TClientDataSet set;
    set.AddFieldDef(QStringLiteral("F_Table"), ftString, 50);
    set.AddFieldDef(QStringLiteral("F_Delta"), ftBlob);
    set.CreateDataSet();
    for (const auto& [table, delta] : rows)
        if (!delta.isNull())
            set.AppendRecord(
                {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
    return set.Data();
}

// What a save answers: "ok", the message of a save with errors, or the server's refusal.
inline QString saveAnswer(const std::function<void(int& oErrors, QString& oMessage)>& aCall)
{
    try {
        int errors = -1;
        QString message;
        aCall(errors, message);
        return errors == 0 ? QStringLiteral("ok") : message;
    } catch (const ERpcServerError& e) {
        return e.message();
    }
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
