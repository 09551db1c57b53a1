/*
 * Opens two RPC clients on a test server and gives tests direct SQL access to the store behind it.
 * The clients exercise the rules, while the SQL helpers prepare rows and check what was stored.
 * Values to bind are first turned into the driver's own form. The helpers go through server, so
 * SetUp must have finished without a skip.
 */
#pragma once

#include "DialectStore.h"
#include "PgTestServer.h"

#include "../server/TestServer.h"
#include "store/UserPassword.h"

#include "Currency.h"
#include "DateTime.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

// The real server on the demo chain, on both databases, with two stations: the
// administrator (every right, role "管理员") and the cashier (none of the setup's rights).
class SetupServerTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        // Must come before the cashier's openClient below, which logs in with this password.
        exec(QStringLiteral("UPDATE T_USER SET F_PASSWORD = ? WHERE F_USERNAME = 'cashier'"),
             {hashUserPassword(QStringLiteral("cash-pw"))});
        admin = server->openClient();
        cashier = server->openClient(QStringLiteral("cashier"), QStringLiteral("cash-pw"));
    }

    QSqlQuery exec(const QString& sql, const QVariantList& values = {})
    {
        return server->server().store().exec(sql, values);
    }
    QVariant value(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q = exec(sql, values);
        // No row gives an invalid QVariant, which reads as an empty string or 0.
        return q.next() ? q.value(0) : QVariant();
    }
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        // Both arguments are pasted into the statement, so callers quote their own literals.
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    QVariant money(int amount)
    {
        return server->server().store().driver().moneyValue(Currency(amount));
    }
    QVariant dateTime(const QString& text)
    {
        return storeValue(server->server().store().driver(),
                          OleVariant(TDateTime::fromDateTime(
                              QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")))),
                          CatalogueFieldType::DateTime);
    }
    Currency amount(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q = exec(sql, values);
        // -1 marks a missing row, apart from a stored zero.
        return q.next() ? storeRead(server->server().store().driver(), q.value(0),
                                    CatalogueFieldType::Currency)
                              .toCurrency()
                        : Currency(-1);
    }

    std::unique_ptr<RpcClient> admin;
    std::unique_ptr<RpcClient> cashier;
};
