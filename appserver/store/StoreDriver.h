#pragma once

#include "Currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// Where the server keeps its tables.
struct StoreSettings
{
    enum class Driver { Sqlite, Postgres };
    Driver driver = Driver::Sqlite;
    QString file = QStringLiteral("kiv.db"); // SQLite
    QString host = QStringLiteral("127.0.0.1"); // PostgreSQL
    int port = 5432;
    QString database = QStringLiteral("kiv");
    QString user;
    QString password;
    // SQLite: the page caches of all the store's connections together (each connection opened
    // by a session thread keeps its own), and the most one connection keeps.
    int cacheBudgetMiB = 256;
    int cacheMaxMiB = 32;
    // The stations' fixed key text: it seals the card passwords they send and keys the
    // members' balance verification words. Never logged.
    QString stationKey = QStringLiteral("lanky");
    // The three letters put after a card key's text before it is hashed (T_CARDPASSWORD):
    // the same for every comparison of card keys. Never logged.
    QString cardKeySalt = QStringLiteral("qmz");
    // A custom query's own limits: the most rows it may answer and the seconds it may run,
    // so that no stored query holds the store.
    int customQueryRows = 100000;
    int customQuerySeconds = 30;
};

// Whole units as an amount; nullopt beyond what a Currency holds (Currency's
// own constructor would wrap).
std::optional<Currency> moneyFromUnits(qint64 units);

// The few places where SQLite and PostgreSQL differ.
class StoreDriver
{
public:
    virtual ~StoreDriver() = default;
    virtual QString qtDriverName() const = 0;
    // Names and opens a connection on the calling thread.
    virtual void configure(QSqlDatabase& db, const StoreSettings& settings) const = 0;
    // Settings the database file keeps, run on the first connection a store opens.
    virtual void prepareFile(QSqlDatabase& db) const { Q_UNUSED(db) }
    // Settings run once per opened connection.
    virtual void afterOpen(QSqlDatabase& db) const = 0;
    // The connection's page cache, in KiB (SQLite; nothing on a server that shares its own).
    virtual void setCacheKiB(QSqlDatabase& db, int kib) const { Q_UNUSED(db) Q_UNUSED(kib) }
    // Starts a write transaction that takes its locks at once, so two writers
    // never deadlock on a lock upgrade.
    virtual QString beginWrite() const = 0;
    // An identifier in quotes (names come only from the schema), spelt as
    // the unquoted names of the schema's CREATE statements were stored.
    virtual QString quote(const QString& name) const { return u'"' + name + u'"'; }
    // "column equals the bound value", null equal to null, for matching a
    // row by the values it had when it was read.
    virtual QString sameValue(const QString& quotedColumn, bool isDateTime) const = 0;
    // Whether a failed statement means "busy, try again" (SQLite's lock wait).
    virtual bool isBusy(const QString& error) const = 0;

    // Money (a fixed-decimal column with decimals) never passes through binary
    // floating point: SQLite keeps an INTEGER of ten-thousandths, PostgreSQL a
    // NUMERIC of the column's scale. Either way a SUM in SQL is exact.
    //
    // The value to bind for an amount.
    virtual QVariant moneyValue(Currency value) const = 0;
    // An amount as read: a money column, or a money expression over such
    // columns (sum, difference, MIN, MAX, a multiple by a whole number).
    // Null stays nullopt; anything that is not an exact amount, or does not
    // fit a Currency, throws EConvertError.
    virtual std::optional<Currency> readMoney(const QVariant& value) const = 0;
    // The same for a whole number the database answered, without a QVariant per cell.
    virtual std::optional<Currency> readMoney(qint64 wholeNumber) const
    {
        return readMoney(QVariant(qlonglong(wholeNumber)));
    }
    // The sum of a money expression over the rows, zero when there are none;
    // read it back with readMoney().
    QString moneySum(const QString& moneyExpression) const;

    static std::unique_ptr<StoreDriver> create(StoreSettings::Driver driver);
    // The driver of an open connection, for code that is handed only the
    // connection.
    static const StoreDriver& of(const QSqlDatabase& db);
};
