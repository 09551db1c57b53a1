/*
 * Runs raw import SQL and key renumbering through the rule proxies against a server on its own new
 * PostgreSQL database. SetUp builds the chain in order: database, server, client connection,
 * login. The tests check what a proxy call returns, then read the rows straight from the server's
 * store, so a wrong answer and a wrong write show up separately.
 */
#include "PgTestServer.h"

#include "../server/TestServer.h"
#include "proxies/ProcedureRuleClient.h"
#include "proxies/SystemRuleClient.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The import statements and the key renumbering on PostgreSQL, where a failed
// statement aborts its transaction: a refused row must leave the session able
// to go on with the next.
class PostgresServerMethodsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pg = PgTestServer::get();
        // A skip here also keeps the test body from running, so the bodies may use server and conn
        // without a null check.
        if (!pg)
            GTEST_SKIP() << "PostgreSQL: " << PgTestServer::unavailableReason().toStdString();
        server = std::make_unique<TestServer>(pg->newDatabase());
        conn = std::make_unique<RpcClient>(
            std::make_unique<RpcTcpTransport>(server->clientSettings()));
        conn->open();
        server->logIn(*conn);
    }

    QVariant value(const QString& sql)
    {
        QSqlQuery q = server->server().store().exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }

    // Doubles quotes in the remark, so it's is sent as it''s. Both values go into one arg call, so
    // a %2 inside the card would not be replaced a second time.
    static QString cardKey(const QString& card, const QString& remark)
    {
        return u"insert into T_CARDPASSWORD(F_CARDID,F_PASSWORD,F_SHOPID,F_DATETIME,"
               u"F_CARDTYPEID, F_REMARK) values ('%1','','001','2026-12-15 10:00:00',null,'%2')"_s
                   .arg(card, QString(remark).replace(u"'"_s, u"''"_s));
    }

    PgTestServer* pg = nullptr;
    std::unique_ptr<TestServer> server;
    // Declared after server, so it is destroyed first and the client goes away before the server
    // it talks to.
    std::unique_ptr<RpcClient> conn;
};

} // namespace

TEST_F(PostgresServerMethodsTest, ImportRowsFailOneByOneAndTheSessionGoesOn)
{
    TSystemRuleClient proxy(conn.get());
    EXPECT_EQ(proxy.ExecSQL(cardKey(u"K1"_s, u"它's"_s)), 1);
    // K1 is taken, so this row yields -1 instead of an exception. The insert of K2 that follows
    // succeeds only if the failed statement left no aborted transaction behind.
    EXPECT_EQ(proxy.ExecSQL(cardKey(u"K1"_s, u"again"_s)), -1);
    EXPECT_EQ(proxy.ExecSQL(cardKey(u"K2"_s, QString())), 1);
    EXPECT_EQ(value(u"SELECT F_REMARK FROM T_CARDPASSWORD WHERE F_CARDID = 'K1'"_s).toString(),
              u"它's"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CARDPASSWORD"_s).toInt(), 2);
    // A delete is refused by an exception, unlike the duplicate row, and the count after it shows
    // both cards still there.
    EXPECT_THROW(proxy.ExecSQL(u"delete from T_CARDPASSWORD"_s), EKivException);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CARDPASSWORD"_s).toInt(), 2);
}

TEST_F(PostgresServerMethodsTest, RenumberingADepot)
{
    server->server().store().exec(
        u"INSERT INTO T_DEPOT (F_ID, F_NAME) VALUES ('PX1', '甲'), ('PX2', '乙')"_s);
    TProcedureRuleClient proxy(conn.get());
    QString message;
    // PX2 already belongs to the other depot, so the move is refused. PX9 is free, and the row
    // keeps its name under the new key.
    EXPECT_FALSE(proxy.UpdateIDByTable(OleVariant(), u"T_DEPOT"_s, u"F_ID"_s, u"PX1"_s, u"PX2"_s, 1,
                                       message));
    EXPECT_TRUE(proxy.UpdateIDByTable(OleVariant(), u"T_DEPOT"_s, u"F_ID"_s, u"PX1"_s, u"PX9"_s, 1,
                                      message))
        << message.toStdString();
    EXPECT_EQ(value(u"SELECT F_NAME FROM T_DEPOT WHERE F_ID = 'PX9'"_s).toString(), u"甲"_s);
}
