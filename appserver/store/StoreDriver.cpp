#include "StoreDriver.h"

#include "Exception.h"

#include <QSqlError>
#include <QSqlQuery>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw EDatabaseError(q.lastError().text());
}

bool isWholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void notAnAmount(const QVariant& v)
{
    throw EConvertError(u"数据库中的金额 \"%1\" 不是精确的金额"_s.arg(v.toString()));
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
    // The file stays in WAL mode once set. Setting it again on each connection had every
    // session's first call read the file's first page outside the WAL, one at a time.
    void prepareFile(QSqlDatabase& db) const override { run(db, u"PRAGMA journal_mode=WAL"_s); }
    void afterOpen(QSqlDatabase& db) const override
    {
        run(db, u"PRAGMA synchronous=NORMAL"_s);
        run(db, u"PRAGMA foreign_keys=ON"_s);
    }
    void setCacheKiB(QSqlDatabase& db, int kib) const override
    {
        run(db, u"PRAGMA cache_size=-%1"_s.arg(kib));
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
    QVariant moneyValue(Currency value) const override { return qint64(value.raw()); }
    std::optional<Currency> readMoney(const QVariant& value) const override
    {
        if (value.isNull())
            return std::nullopt;
        // Anything else (REAL, text) was not written by the store: a file the
        // money conversion has not seen, or a statement of our own that
        // mixed units.
        if (!isWholeNumber(value))
            notAnAmount(value);
        return Currency::fromRaw(value.toLongLong());
    }
    std::optional<Currency> readMoney(qint64 wholeNumber) const override
    {
        return Currency::fromRaw(wholeNumber);
    }
};

class PostgresDriver final : public StoreDriver
{
public:
    QString qtDriverName() const override { return u"QPSQL"_s; }
    void configure(QSqlDatabase& db, const StoreSettings& s) const override
    {
        // NUMERIC comes back as its exact text, not as a double.
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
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
    // Exact decimal text, which the server casts to the column's NUMERIC.
    QVariant moneyValue(Currency value) const override { return value.toString(); }
    std::optional<Currency> readMoney(const QVariant& value) const override
    {
        if (value.isNull())
            return std::nullopt;
        if (isWholeNumber(value)) {
            // An integer column or a count.
            const std::optional<Currency> units = moneyFromUnits(value.toLongLong());
            if (!units)
                notAnAmount(value);
            return units;
        }
        if (value.typeId() != QMetaType::QString)
            notAnAmount(value);
        // NUMERIC text: plain digits, never an exponent; more decimals than
        // four round as Currency rounds.
        const std::optional<Currency> amount = Currency::parse(value.toString());
        if (!amount)
            notAnAmount(value);
        return amount;
    }
};

} // namespace

std::optional<Currency> moneyFromUnits(qint64 units)
{
    if (units > std::numeric_limits<qint64>::max() / Currency::Scale ||
        units < std::numeric_limits<qint64>::min() / Currency::Scale)
        return std::nullopt;
    return Currency(units);
}

QString StoreDriver::moneySum(const QString& moneyExpression) const
{
    return u"COALESCE(SUM("_s + moneyExpression + u"), 0)"_s;
}

std::unique_ptr<StoreDriver> StoreDriver::create(StoreSettings::Driver driver)
{
    if (driver == StoreSettings::Driver::Postgres)
        return std::make_unique<PostgresDriver>();
    return std::make_unique<SqliteDriver>();
}

const StoreDriver& StoreDriver::of(const QSqlDatabase& db)
{
    static const SqliteDriver sqlite;
    static const PostgresDriver postgres;
    if (db.driverName() == postgres.qtDriverName())
        return postgres;
    return sqlite;
}
