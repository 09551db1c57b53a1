#include "RowReader.h"

#include "Exception.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The connection's own SQLite handle, when it is one whose values we read as
// QtSql would: the SQLite driver under its default precision.
sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (!db.driver() || db.driverName() != u"QSQLITE"_s
        || db.numericalPrecisionPolicy() != QSql::LowPrecisionDouble)
        return nullptr;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

// Binds as QtSql's SQLite driver binds the kinds the server's reads send;
// false for any other kind, which the caller then leaves to QtSql.
bool bindAll(sqlite3_stmt* stmt, const QVariantList& binds)
{
    for (int i = 0; i < int(binds.size()); ++i) {
        const QVariant& v = binds[i];
        const int at = i + 1;
        int rc = SQLITE_OK;
        switch (v.typeId()) {
        case QMetaType::UnknownType: rc = sqlite3_bind_null(stmt, at); break;
        case QMetaType::QString: {
            const QString s = v.toString();
            if (s.isNull()) {
                rc = sqlite3_bind_null(stmt, at);
            } else {
                const QByteArray utf8 = s.toUtf8();
                rc = sqlite3_bind_text(stmt, at, utf8.constData(), int(utf8.size()),
                                       SQLITE_TRANSIENT);
            }
            break;
        }
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            rc = v.isNull() ? sqlite3_bind_null(stmt, at)
                            : sqlite3_bind_int64(stmt, at, v.toLongLong());
            break;
        case QMetaType::QDateTime: {
            // The text QtSql's SQLite driver writes for a moment, so that comparisons with
            // stored moments read alike.
            const QDateTime t = v.toDateTime();
            const QByteArray utf8 = t.toString(Qt::ISODateWithMs).toUtf8();
            rc = v.isNull() || !t.isValid() ? sqlite3_bind_null(stmt, at)
                                            : sqlite3_bind_text(stmt, at, utf8.constData(),
                                                                int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Double:
            rc = v.isNull() ? sqlite3_bind_null(stmt, at)
                            : sqlite3_bind_double(stmt, at, v.toDouble());
            break;
        default:
            return false;
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// The statements of this thread's kept connections, by handle and text, ready to run again:
// preparing a statement costs SQLite more than running one of the server's small reads, and
// the same few run at every change of a shop's queue. A statement is taken out while a reader
// runs it (a second reader of the same text prepares its own) and put back reset. The table
// empties when it holds too many texts (reads with varying in-lists make new ones).
struct StatementCache
{
    static constexpr int kMaxTexts = 64;
    QHash<sqlite3*, QHash<QByteArray, std::vector<sqlite3_stmt*>>> free;

    static void finalize(QHash<QByteArray, std::vector<sqlite3_stmt*>>& texts)
    {
        for (std::vector<sqlite3_stmt*>& statements : texts) {
            for (sqlite3_stmt* s : statements)
                sqlite3_finalize(s);
        }
        texts.clear();
    }
    ~StatementCache();
};

// Set once this thread's cache is gone (thread-local objects go in the reverse order of
// their making, so the connections' table may close its connections after it).
thread_local bool t_cacheGone = false;
thread_local StatementCache t_cache;

StatementCache::~StatementCache()
{
    for (auto& texts : free)
        finalize(texts);
    free.clear();
    t_cacheGone = true;
}

// The whole number of the digits at text[from, from + n); -1 when one is no digit.
template <typename Unit> int digitsAt(const Unit* text, int from, int n)
{
    int v = 0;
    for (int i = from; i < from + n; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        v = v * 10 + int(text[i] - '0');
    }
    return v;
}

template <typename Unit> bool momentOfUnits(const Unit* t, qsizetype n, QDate& oDate, QTime& oTime)
{
    if (!t || (n != 19 && n != 23) || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' ||
        t[16] != ':' || (n == 23 && t[19] != '.'))
        return false;
    const int year = digitsAt(t, 0, 4), month = digitsAt(t, 5, 2), day = digitsAt(t, 8, 2);
    const int hour = digitsAt(t, 11, 2), minute = digitsAt(t, 14, 2), second = digitsAt(t, 17, 2);
    const int ms = n == 23 ? digitsAt(t, 20, 3) : 0;
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || ms < 0)
        return false;
    // Out-of-range fields (a 24:00 among them) are left to QtSql's own reading.
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second, ms))
        return false;
    oDate = QDate(year, month, day);
    oTime = QTime(hour, minute, second, ms);
    return true;
}

} // namespace

bool momentOfStoredText(QStringView aText, QDate& oDate, QTime& oTime)
{
    return momentOfUnits(aText.utf16(), aText.size(), oDate, oTime);
}

RowReader::RowReader(const QSqlDatabase& db, const QString& sql, const QVariantList& binds,
                     const QString& what)
    : m_what(what)
{
    if (sqlite3* handle = sqliteHandle(db)) {
        const QByteArray utf8 = sql.toUtf8();
        if (!t_cacheGone) {
            const auto kept = t_cache.free.find(handle);
            if (kept != t_cache.free.end()) {
                m_text = utf8;
                auto ready = kept->find(utf8);
                if (ready != kept->end() && !ready->empty()) {
                    m_stmt = ready->back();
                    ready->pop_back();
                }
            }
        }
        if (!m_stmt) {
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &m_stmt, &tail)
                != SQLITE_OK) {
                const QString error = QString::fromUtf8(sqlite3_errmsg(handle));
                sqlite3_finalize(m_stmt);
                m_stmt = nullptr;
                fail(error);
            }
            // One statement only, as QtSql runs them: a second one is refused, never dropped.
            if (tail && !QByteArrayView(tail, utf8.constData() + utf8.size() - tail)
                             .trimmed()
                             .isEmpty()) {
                sqlite3_finalize(m_stmt);
                m_stmt = nullptr;
                fail(u"Unable to execute multiple statements at a time"_s);
            }
        }
        if (sqlite3_bind_parameter_count(m_stmt) == int(binds.size()) && bindAll(m_stmt, binds))
            return;
        release();
    }
    m_query = std::make_unique<QSqlQuery>(db);
    m_query->setForwardOnly(true);
    if (!m_query->prepare(sql))
        fail(m_query->lastError().text());
    for (qsizetype i = 0; i < binds.size(); ++i)
        m_query->bindValue(int(i), binds[i]);
    if (!m_query->exec())
        fail(m_query->lastError().text());
}

RowReader::~RowReader()
{
    release();
}

void RowReader::release()
{
    if (!m_stmt)
        return;
    sqlite3_stmt* stmt = std::exchange(m_stmt, nullptr);
    if (m_text.isNull() || t_cacheGone) {
        sqlite3_finalize(stmt);
        return;
    }
    const auto kept = t_cache.free.find(sqlite3_db_handle(stmt));
    if (kept == t_cache.free.end()) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!kept->contains(m_text) && kept->size() >= StatementCache::kMaxTexts)
        StatementCache::finalize(*kept);
    (*kept)[m_text].push_back(stmt);
}

void RowReader::keepStatements(const QSqlDatabase& db)
{
    if (sqlite3* handle = sqliteHandle(db); handle && !t_cacheGone)
        t_cache.free[handle];
}

void RowReader::dropStatements(const QSqlDatabase& db)
{
    sqlite3* handle = sqliteHandle(db);
    if (!handle || t_cacheGone)
        return;
    const auto kept = t_cache.free.find(handle);
    if (kept == t_cache.free.end())
        return;
    StatementCache::finalize(*kept);
    t_cache.free.erase(kept);
}

void RowReader::fail(const QString& error) const
{
    throw EDatabaseError(m_what.isEmpty() ? error : u"查询 %1 失败: %2"_s.arg(m_what, error));
}

bool RowReader::next()
{
    if (m_done)
        return false;
    if (!m_stmt) {
        m_done = !m_query->next();
        return !m_done;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    m_done = true;
    if (rc != SQLITE_DONE)
        fail(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt))));
    return false;
}

int RowReader::changes() const
{
    if (m_stmt)
        return sqlite3_changes(sqlite3_db_handle(m_stmt));
    return m_query ? m_query->numRowsAffected() : 0;
}

RowReader::Kind RowReader::kind(int column) const
{
    if (!m_stmt) {
        const QVariant v = m_query->value(column);
        if (v.isNull())
            return Kind::Null;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong: return Kind::Integer;
        case QMetaType::QString: return Kind::Text;
        default: return Kind::Other;
        }
    }
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL: return Kind::Null;
    case SQLITE_INTEGER: return Kind::Integer;
    case SQLITE_FLOAT: return Kind::Real;
    case SQLITE_BLOB: return Kind::Blob;
    default: return Kind::Text;
    }
}

qint64 RowReader::integer(int column) const
{
    if (!m_stmt)
        return m_query->value(column).toLongLong();
    return sqlite3_column_int64(m_stmt, column);
}

QString RowReader::text(int column) const
{
    if (!m_stmt)
        return m_query->value(column).toString();
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    // An empty text is empty, not null, as QtSql reads it.
    return QString::fromUtf8(data ? data : "", bytes);
}

QByteArrayView RowReader::utf8(int column) const
{
    if (!m_stmt)
        return {};
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(data ? data : "", sqlite3_column_bytes(m_stmt, column));
}

QVariant RowReader::value(int column) const
{
    if (!m_stmt)
        return m_query->value(column);
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                                   sqlite3_column_bytes(m_stmt, column)));
    default: return QVariant(text(column));
    }
}

bool RowReader::dateTime(int column, QDate& oDate, QTime& oTime) const
{
    if (!m_stmt || sqlite3_column_type(m_stmt, column) != SQLITE_TEXT)
        return false;
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return momentOfUnits(t, sqlite3_column_bytes(m_stmt, column), oDate, oTime);
}
