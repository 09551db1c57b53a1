#pragma once

#include "../../server/TestServer.h"

#include "ConnectionPool.h"
#include "core/AppServer.h"
#include "rpc/RpcClient.h"
#include "store/Store.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// The application server's handlers over a fresh SQLite store, reached by the pool through
// the in-process transport; with a central store, the server is a shop's local server
// beside it. The user "admin" of shop 001 has every right; the clock stands at
// 2026-03-10 12:00.
class CashDeskFixture : public ::testing::Test
{
protected:
    explicit CashDeskFixture(bool aWithCentral = false)
    {
        AppServerSettings s;
        s.user = QStringLiteral("kivds");
        s.password = QStringLiteral("pa55-测试");
        s.store.file = dir.filePath(QStringLiteral("local.db"));
        m_local = std::make_unique<Store>(s.store);
        m_local->open();
        if (aWithCentral) {
            StoreSettings c = s.store;
            c.file = dir.filePath(QStringLiteral("central.db"));
            m_central = std::make_unique<Store>(c);
            m_central->open();
        }
        m_dispatcher = AppServer::makeDispatcher(s, *m_local, nullptr, {}, m_central.get());
        std::shared_ptr<const RpcDispatcher> d = m_dispatcher;
        TFixedConnectionPool::SetLogFunction([](const QString&) {});
        InstallConnectionPool(std::make_unique<TFixedConnectionPool>(
            QStringLiteral("127.0.0.1"), s.user, s.password, 0, 4, 60000, 600000, 200,
            [d, u = s.user, p = s.password] {
                return std::make_unique<RpcInProcessTransport>(d, u, p);
            }));
        TestServer::logInInProcess(*m_local, d, s.user, s.password, GetConnectionPool().Station());
    }
    ~CashDeskFixture() override { TestServer::removePool(); }

    void SetUp() override
    {
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = QStringLiteral("001");
        gUserName = QStringLiteral("admin");
        gPopedomValue = QString(400, u'6');
        services->programFolder = [this] { return dir.path(); };
        gSystemParameter.BusinessStartTime = QStringLiteral("10:00:00");
        gSystemParameter.BusinessEndTime = QStringLiteral("02:00:00");
    }
    void TearDown() override
    {
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gPopedomValue.clear();
    }

    Store& local() { return *m_local; }
    Store& central() { return *m_central; }
    void replace(const QString& method, RpcHandler handler)
    {
        m_dispatcher->replace(method, std::move(handler));
    }

    // Inserts a row; every other column that may not be null gets 0.
    static void row(Store& aStore, const QString& aTable, const QVariantMap& aValues)
    {
        QStringList columns;
        QStringList marks;
        QVariantList binds;
        for (auto it = aValues.begin(); it != aValues.end(); ++it) {
            columns << it.key();
            marks << QStringLiteral("?");
            binds << it.value();
        }
        QSqlQuery info = aStore.exec(QStringLiteral("PRAGMA table_info(%1)").arg(aTable));
        while (info.next()) {
            const QString name = info.value(1).toString();
            const bool notNull = info.value(3).toInt() != 0;
            const bool hasDefault = !info.value(4).isNull();
            bool given = false;
            for (const QString& c : columns)
                given = given || c.compare(name, Qt::CaseInsensitive) == 0;
            if (notNull && !hasDefault && !given) {
                columns << name;
                marks << QStringLiteral("?");
                binds << 0;
            }
        }
        aStore.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(aTable, columns.join(u','), marks.join(u',')),
                    binds);
    }
    static QStringList ids(Store& aStore, const QString& aTable, const QString& aWhere = {})
    {
        QSqlQuery q = aStore.exec(
            QStringLiteral("SELECT F_ID FROM %1%2 ORDER BY F_ID")
                .arg(aTable, aWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + aWhere));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    static QVariant value(Store& aStore, const QString& aSql, const QVariantList& aBinds = {})
    {
        QSqlQuery q = aStore.exec(aSql, aBinds);
        return q.next() ? q.value(0) : QVariant();
    }
    QVariant at(const QDateTime& aTime)
    {
        return storeValue(local().driver(), OleVariant(TDateTime::fromDateTime(aTime)),
                          CatalogueFieldType::DateTime);
    }
    QVariant money(Currency aAmount) { return local().driver().moneyValue(aAmount); }
    // A stored amount as the windows show it, two decimals.
    QString cash(const QVariant& aStored)
    {
        if (aStored.isNull())
            return QStringLiteral("-");
        return local().driver().readMoney(aStored).value_or(Currency()).toString(2);
    }
    // What a cashier's typing does: the text, and the edit's signal of a user's change.
    static void typeInto(QLineEdit* aEdit, const QString& aText)
    {
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
    }
    static void chooseIn(QComboBox* aBox, const QString& aText)
    {
        aBox->setCurrentIndex(aBox->findText(aText));
        emit aBox->textActivated(aText);
    }

    ScopedFixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0))};
    QTemporaryDir dir;
    TScopedWindowServices services;
    TSharedDataModules modules{dir.path()};
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox box;

private:
    std::unique_ptr<Store> m_local;
    std::unique_ptr<Store> m_central;
    std::shared_ptr<RpcDispatcher> m_dispatcher;
};
