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
    QString sameValue(const QString& column, bool isDateTime) const override
    {
        // Date-times are text here; julianday() compares instants, not spellings.
        if (isDateTime)
            return u"julianday("_s + column + u") IS julianday(?)"_s;
        return column + u" IS ?"_s;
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
    // PostgreSQL folds unquoted names to lower case.
    QString quote(const QString& name) const override { return u'"' + name.toLower() + u'"'; }
    QString beginWrite() const override { return u"BEGIN"_s; }
    QString sameValue(const QString& column, bool) const override
    {
        return column + u" IS NOT DISTINCT FROM ?"_s;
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
