#include "Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

std::atomic<int> g_nextStoreId{1};

// The connections this thread opened, by store; closed when the thread ends.
struct ThreadConnections
{
    QHash<int, QString> names;
    ~ThreadConnections()
    {
        for (const QString& name : std::as_const(names))
            QSqlDatabase::removeDatabase(name);
    }
};
thread_local ThreadConnections t_connections;

} // namespace

Store::Store(StoreSettings settings)
    : m_settings(std::move(settings)), m_driver(StoreDriver::create(m_settings.driver)),
      m_id(g_nextStoreId++)
{
}

Store::~Store()
{
    // Other threads' connections go with their threads (the sessions end
    // before the store); this thread's goes now.
    const QString name = t_connections.names.take(m_id);
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

QSqlDatabase Store::database()
{
    const auto it = t_connections.names.constFind(m_id);
    if (it != t_connections.names.constEnd())
        return QSqlDatabase::database(it.value(), false);

    const QString name = u"kivstore-%1-%2"_s.arg(m_id).arg(
        quintptr(QThread::currentThreadId()), 0, 16);
    QSqlDatabase db = QSqlDatabase::addDatabase(m_driver->qtDriverName(), name);
    m_driver->configure(db, m_settings);
    if (!db.open()) {
        const QString error = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw EDatabaseError(u"无法打开数据库: "_s + error);
    }
    m_driver->afterOpen(db);
    t_connections.names.insert(m_id, name);
    return db;
}

QSqlQuery Store::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(database());
    if (!q.prepare(sql))
        throw EDatabaseError(q.lastError().text());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw EDatabaseError(q.lastError().text());
    return q;
}

void Store::open()
{
    if (m_settings.driver == StoreSettings::Driver::Sqlite) {
        const QFileInfo file(m_settings.file);
        QDir().mkpath(file.absolutePath());
    }
    database();
    migrate();
}

int Store::schemaVersion()
{
    QSqlQuery q = exec(u"SELECT MAX(F_VERSION) FROM KIV_SCHEMA_VERSION"_s);
    return q.next() ? q.value(0).toInt() : 0;
}

void Store::migrate()
{
    {
        StoreTransaction t(*this);
        exec(u"CREATE TABLE IF NOT EXISTS KIV_SCHEMA_VERSION (F_VERSION INTEGER PRIMARY KEY, "
             "F_NAME "_s +
             m_driver->columnType(ColumnType::Text, 100) + u", F_APPLIED "_s +
             m_driver->columnType(ColumnType::DateTime, 0) + u')');
        t.commit();
    }
    for (const StoreMigration& m : StoreSchema::migrations()) {
        StoreTransaction t(*this);
        // Read under the write lock: two servers starting on one file apply
        // each step once.
        QSqlQuery q = exec(u"SELECT COUNT(*) FROM KIV_SCHEMA_VERSION WHERE F_VERSION = ?"_s,
                           {m.version});
        if (q.next() && q.value(0).toInt() > 0)
            continue;
        m.apply(*this);
        exec(u"INSERT INTO KIV_SCHEMA_VERSION (F_VERSION, F_NAME, F_APPLIED) VALUES (?, ?, ?)"_s,
             {m.version, m.name, Clock::now().value()});
        t.commit();
    }
}

StoreTransaction::StoreTransaction(Store& store) : m_store(store)
{
    m_store.exec(m_store.driver().beginWrite());
}

StoreTransaction::~StoreTransaction()
{
    if (m_done)
        return;
    QSqlQuery q(m_store.database());
    q.exec(u"ROLLBACK"_s);
}

void StoreTransaction::commit()
{
    m_store.exec(u"COMMIT"_s);
    m_done = true;
}

QVariant storeValue(const OleVariant& value, ColumnType type)
{
    if (value.isNull())
        return QVariant();
    switch (type) {
    case ColumnType::Text: return value.toString();
    case ColumnType::Integer: return value.toInt();
    case ColumnType::BigInt: return value.toInt64();
    case ColumnType::Money:
    case ColumnType::Decimal: return qint64(value.toCurrency().raw());
    case ColumnType::Double: return value.toDouble();
    case ColumnType::DateTime: return value.toDateTime().value();
    case ColumnType::Blob: return value.toBytes();
    }
    return value.toVariant();
}

OleVariant storeRead(const QVariant& value, ColumnType type)
{
    if (value.isNull())
        return {};
    switch (type) {
    case ColumnType::Text: return OleVariant(value.toString());
    case ColumnType::Integer: return OleVariant(value.toInt());
    case ColumnType::BigInt: return OleVariant(value.toLongLong());
    case ColumnType::Money:
    case ColumnType::Decimal: return OleVariant(Currency::fromRaw(value.toLongLong()));
    case ColumnType::Double: return OleVariant(value.toDouble());
    case ColumnType::DateTime: return OleVariant(TDateTime(value.toDouble()));
    case ColumnType::Blob: return OleVariant(value.toByteArray());
    }
    return {};
}
