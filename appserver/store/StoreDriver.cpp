#include "StoreDriver.h"

#include "Exception.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw EDatabaseError(q.lastError().text());
}

class SqliteDriver final : public StoreDriver
{
public:
    QString qtDriverName() const override { return u"QSQLITE"_s; }
    void configure(QSqlDatabase& db, const StoreSettings& s) const override
    {
        db.setDatabaseName(s.file);
        db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=10000"_s);
    }
    void afterOpen(QSqlDatabase& db) const override
    {
        run(db, u"PRAGMA journal_mode=WAL"_s);
        run(db, u"PRAGMA synchronous=NORMAL"_s);
        run(db, u"PRAGMA foreign_keys=ON"_s);
    }
    QString beginWrite() const override { return u"BEGIN IMMEDIATE"_s; }
    QString columnType(ColumnType type, int size) const override
    {
        switch (type) {
        case ColumnType::Text: return u"TEXT"_s;
        case ColumnType::Integer:
        case ColumnType::BigInt:
        case ColumnType::Money: return u"INTEGER"_s;
        case ColumnType::Decimal: return u"TEXT"_s;
        case ColumnType::Double:
        case ColumnType::DateTime: return u"REAL"_s;
        case ColumnType::Blob: return u"BLOB"_s;
        }
        Q_UNUSED(size);
        return u"TEXT"_s;
    }
    bool isBusy(const QString& error) const override
    {
        return error.contains(u"locked"_s) || error.contains(u"busy"_s);
    }
};

class PostgresDriver final : public StoreDriver
{
public:
    QString qtDriverName() const override { return u"QPSQL"_s; }
    void configure(QSqlDatabase& db, const StoreSettings& s) const override
    {
        db.setHostName(s.host);
        db.setPort(s.port);
        db.setDatabaseName(s.database);
        db.setUserName(s.user);
        db.setPassword(s.password);
    }
    void afterOpen(QSqlDatabase& db) const override
    {
        run(db, u"SET client_encoding TO 'UTF8'"_s);
    }
    QString beginWrite() const override { return u"BEGIN"_s; }
    QString columnType(ColumnType type, int size) const override
    {
        switch (type) {
        case ColumnType::Text:
            return size > 0 ? u"VARCHAR(%1)"_s.arg(size) : u"TEXT"_s;
        case ColumnType::Integer: return u"INTEGER"_s;
        case ColumnType::BigInt:
        case ColumnType::Money: return u"BIGINT"_s;
        case ColumnType::Decimal: return u"NUMERIC"_s;
        case ColumnType::Double:
        case ColumnType::DateTime: return u"DOUBLE PRECISION"_s;
        case ColumnType::Blob: return u"BYTEA"_s;
        }
        return u"TEXT"_s;
    }
    bool isBusy(const QString&) const override { return false; }
};

} // namespace

std::unique_ptr<StoreDriver> StoreDriver::create(StoreSettings::Driver driver)
{
    if (driver == StoreSettings::Driver::Postgres)
        return std::make_unique<PostgresDriver>();
    return std::make_unique<SqliteDriver>();
}
