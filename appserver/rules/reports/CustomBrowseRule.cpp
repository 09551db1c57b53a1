// The custom query: a stored SELECT run over a period, read-only.

#include "BillStore.h"
#include "CustomQueryText.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CustomBrowseRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "catalogue/CatalogueSchema.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace custom_browse_rule {
namespace {

// The field a result column becomes: an amount where the column is a money column of the
// table it comes from (or, unnamed, of any table of that column name), so that amounts
// read as amounts on every database.
CatalogueField fieldOf(const QSqlField& column)
{
    CatalogueField f;
    f.name = column.name();
    const auto moneyIn = [&](const SchemaTable* t) {
        const SchemaColumn* c = t ? t->column(column.name()) : nullptr;
        return c && c->isMoney() ? c : nullptr;
    };
    const SchemaColumn* money = moneyIn(StoreSchema::table(column.tableName()));
    if (!money && column.tableName().isEmpty()) {
        for (const QString& table : {u"T_CHECKOUT"_s, u"T_SUPPLEMENT"_s, u"T_CLIENT"_s,
                                     u"T_CONSUME"_s, u"T_ACCOUNTDETAIL"_s})
            if ((money = moneyIn(StoreSchema::table(table))))
                break;
    }
    if (money) {
        f.type = CatalogueFieldType::Decimal;
        f.precision = 18;
        f.scale = 4;
        return f;
    }
    switch (column.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        f.type = CatalogueFieldType::Integer;
        break;
    case QMetaType::Double:
        f.type = CatalogueFieldType::Decimal;
        f.precision = 18;
        f.scale = 4;
        break;
    case QMetaType::QDateTime:
        f.type = CatalogueFieldType::DateTime;
        break;
    case QMetaType::QDate:
        f.type = CatalogueFieldType::Date;
        break;
    default:
        f.type = CatalogueFieldType::WideString;
        f.size = 4000;
    }
    return f;
}

// The columns the catalogue marks secret, by name alone and with their table, upper case.
struct CbSecrets
{
    QSet<QString> columns;
    QSet<QString> tableColumns; // "TABLE.COLUMN"
};

const CbSecrets& cbSecrets()
{
    static const CbSecrets s = [] {
        CbSecrets out;
        for (const SchemaTable& t : CatalogueSchema::instance().tables())
            for (const SchemaColumn& c : t.columns)
                if (c.secret) {
                    out.columns.insert(c.name.toUpper());
                    out.tableColumns.insert(t.name.toUpper() + u'.' + c.name.toUpper());
                }
        return out;
    }();
    return s;
}

// Whether the table's column is secret; without a table, whether a column of that name is
// secret in any table (a result column the database does not trace to its table).
bool cbIsSecret(const QString& aTable, const QString& aColumn)
{
    const QString column = aColumn.trimmed().toUpper();
    if (aTable.trimmed().isEmpty())
        return cbSecrets().columns.contains(column);
    return cbSecrets().tableColumns.contains(aTable.trimmed().toUpper() + u'.' + column);
}

// The limits a running query keeps on SQLite: the first secret column it reads (refused as
// it is prepared), whatever it would write (refused) and its deadline (checked while it
// steps).
struct SqliteGuard
{
    std::chrono::steady_clock::time_point deadline;
    QString secret;
    bool late = false;
};

int cbAuthorize(void* aGuard, int aAction, const char* a1, const char* a2, const char*, const char*)
{
    auto* guard = static_cast<SqliteGuard*>(aGuard);
    switch (aAction) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        if (a1 && a2 && cbIsSecret(QString::fromUtf8(a1), QString::fromUtf8(a2))) {
            if (guard->secret.isEmpty())
                guard->secret = QString::fromUtf8(a2);
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

int cbProgress(void* aGuard)
{
    auto* guard = static_cast<SqliteGuard*>(aGuard);
    if (std::chrono::steady_clock::now() < guard->deadline)
        return 0;
    guard->late = true;
    return 1;
}

sqlite3* cbHandle(const QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

// Holds the guard on the connection while the query runs and always takes it off again:
// the connection serves the session's next calls.
class SqliteGuardScope
{
public:
    SqliteGuardScope(sqlite3* aHandle, SqliteGuard& aGuard) : m_handle(aHandle)
    {
        if (!m_handle)
            return;
        sqlite3_set_authorizer(m_handle, &cbAuthorize, &aGuard);
        sqlite3_progress_handler(m_handle, 1000, &cbProgress, &aGuard);
    }
    ~SqliteGuardScope()
    {
        if (!m_handle)
            return;
        sqlite3_set_authorizer(m_handle, nullptr, nullptr);
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    }
    SqliteGuardScope(const SqliteGuardScope&) = delete;
    SqliteGuardScope& operator=(const SqliteGuardScope&) = delete;

private:
    sqlite3* m_handle;
};

QString cbSecretRefusal(const QString& aName)
{
    return u"自定义查询不能读取保密字段: %1"_s.arg(aName);
}

// The stored text as a query may run it: one SELECT naming no secret column, else the
// refusal in the system's words.
QString cbRunnable(const QString& aText)
{
    const QString sql = CustomQueryText::oneSelect(aText);
    if (sql.isEmpty())
        throw EDatabaseError(u"自定义查询只能是一条 SELECT 语句"_s);
    const QString secret = CustomQueryText::firstWordOf(sql, cbSecrets().columns);
    if (!secret.isEmpty())
        throw EDatabaseError(cbSecretRefusal(secret));
    return sql;
}

// Runs aSelectSql when it is, as it stands, the text of a stored custom query and one
// SELECT, read-only: the station cannot run text of its own. The period goes in as bound
// values where the text names :StartDate and :EndDate; without aIsFilterDate they are the
// open bounds. No result column may be one the catalogue marks secret, and the query keeps
// the server's row and time limits.
OleVariant GetData(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                   const QString& aSelectSql, bool aIsFilterDate)
{
    bool known = false;
    {
        QSqlQuery stored = ctx.store.exec(u"SELECT F_SELECTSQL FROM T_CUSTOMBROWSE"_s);
        while (!known && stored.next())
            known = stored.value(0).toString().trimmed() == aSelectSql.trimmed();
    }
    if (!known)
        throw EDatabaseError(u"只能执行已保存的自定义查询语句"_s);
    const QString sql = cbRunnable(aSelectSql);
    const QDateTime from = BillStore::dateBound(aIsFilterDate ? aStartDate : QString(), false);
    const QDateTime to = BillStore::dateBound(aIsFilterDate ? aEndDate : QString(), true);
    QString bound = sql;
    QVariantList binds;
    static const QRegularExpression names(u":(StartDate|EndDate)\\b"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto it = names.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        binds << storeValue(
            ctx.store.driver(),
            OleVariant(TDateTime::fromDateTime(
                m.captured(1).compare(u"StartDate"_s, Qt::CaseInsensitive) == 0 ? from : to)),
            CatalogueFieldType::DateTime);
    }
    bound.replace(names, u"?"_s);

    const int rowLimit = std::max(1, ctx.store.settings().customQueryRows);
    const int seconds = std::max(1, ctx.store.settings().customQuerySeconds);
    const bool postgres =
        StoreSchema::dialectOf(ctx.store.settings().driver) == SqlDialect::PostgreSQL;
    QSqlDatabase db = ctx.store.database();
    QList<CatalogueField> fields;
    QList<QVariantList> rows;
    QString failure;
    bool tooMany = false;
    SqliteGuard guard;
    guard.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    const auto run = [&] {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(bound)) {
            failure = q.lastError().text();
            return;
        }
        for (const QVariant& v : std::as_const(binds))
            q.addBindValue(v);
        if (!q.exec()) {
            failure = q.lastError().text();
            return;
        }
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i) {
            const QSqlField column = record.field(i);
            if (cbIsSecret({}, column.name()) || cbIsSecret(column.tableName(), column.name())) {
                guard.secret = column.name();
                return;
            }
            fields << fieldOf(column);
        }
        while (q.next()) {
            if (rows.size() >= rowLimit) {
                tooMany = true;
                return;
            }
            QVariantList row;
            row.reserve(record.count());
            for (int i = 0; i < record.count(); ++i)
                row << q.value(i);
            rows << row;
        }
        if (q.lastError().isValid())
            failure = q.lastError().text();
    };
    if (postgres) {
        // Whatever the text does, it writes nothing: the transaction is read-only, has the
        // query's own time limit and goes back.
        StoreTransaction t(ctx.store);
        ctx.store.exec(u"SET TRANSACTION READ ONLY"_s);
        ctx.store.exec(u"SET LOCAL statement_timeout = %1"_s.arg(qint64(seconds) * 1000));
        run();
    } else {
        // No write transaction: a long query must not hold the writers' lock. The connection
        // only reads while the guard admits nothing but reads of columns that are not secret.
        ctx.store.exec(u"PRAGMA query_only = ON"_s);
        const auto writable = qScopeGuard([&] { ctx.store.exec(u"PRAGMA query_only = OFF"_s); });
        SqliteGuardScope scope(cbHandle(db), guard);
        run();
    }
    if (!guard.secret.isEmpty())
        throw EDatabaseError(cbSecretRefusal(guard.secret));
    if (guard.late || (postgres && failure.contains(u"statement timeout"_s)))
        throw EDatabaseError(u"自定义查询超过 %1 秒未完成,已停止"_s.arg(seconds));
    if (tooMany)
        throw EDatabaseError(u"自定义查询的结果超过 %1 行,请缩小查询范围"_s.arg(rowLimit));
    if (!failure.isEmpty())
        throw EDatabaseError(u"自定义查询出错: "_s + failure);
    QList<const CatalogueField*> pointers;
    for (const CatalogueField& f : std::as_const(fields))
        pointers << &f;
    return OleVariant(packetOf(ctx.store.driver(), pointers, rows));
}

// Stores the custom query list of a station: its rows, inserted and changed rows replace the
// stored query of their number, its deleted rows go. Each text must be one SELECT that
// names no secret column; the first refused row saves nothing.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TCustomBrowseRule.Save"_s, oErrorCount, oMessage, [&] {
        const auto delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        static const QString columns[] = {
            u"F_ID"_s,           u"F_NAME"_s,          u"F_SELECTSQL"_s,
            u"F_ISFILTERDATE"_s, u"F_SUMFIELDNAMES"_s, u"F_REMARK"_s};
        int at[6];
        for (int i = 0; i < 6; ++i)
            at[i] = delta->fieldIndex(columns[i]);
        if (at[0] < 0 || at[2] < 0)
            throw EDatabaseError(u"自定义查询列表缺少编号或查询语句"_s);
        // A cell the delta leaves unassigned keeps the value it had when it was read.
        const auto cell = [&](int record, int original, int i) -> QString {
            if (at[i] < 0)
                return {};
            if (original >= 0 && delta->cellState(record, at[i]) == dataset::CellState::Unassigned)
                return delta->value(original, at[i]).toString();
            return delta->value(record, at[i]).toString();
        };
        const auto store = [&](int record, int original) {
            const QString id = cell(record, original, 0).trimmed();
            if (id.isEmpty())
                throw EDatabaseError(u"自定义查询的编号不能为空"_s);
            const QString text = cell(record, original, 2);
            cbRunnable(text);
            if (original >= 0) {
                const QString was = delta->value(original, at[0]).toString().trimmed();
                if (was != id)
                    ctx.store.exec(u"DELETE FROM T_CUSTOMBROWSE WHERE F_ID = ?"_s, {was});
            }
            ctx.store.exec(u"DELETE FROM T_CUSTOMBROWSE WHERE F_ID = ?"_s, {id});
            const QString filter = cell(record, original, 3).trimmed();
            ctx.store.exec(
                u"INSERT INTO T_CUSTOMBROWSE (F_ID, F_NAME, F_SELECTSQL, "
                u"F_ISFILTERDATE, F_SUMFIELDNAMES, F_REMARK) VALUES (?, ?, ?, ?, ?, ?)"_s,
                {id, cell(record, original, 1), text, filter.isEmpty() ? u"否"_s : filter,
                 cell(record, original, 4), cell(record, original, 5)});
        };
        using dataset::RecordStatus;
        // The rows a plain list holds (the station's file as it reads) are stored as they
        // stand; the changes of a change log as they say.
        for (int r = 0; r < delta->recordCount(); ++r)
            if (delta->status(r) == RecordStatus::Unmodified)
                store(r, -1);
        DeltaSave::forEachChange(*delta, [&](RecordStatus status, int record, int original) {
            if (status == RecordStatus::Deleted)
                ctx.store.exec(u"DELETE FROM T_CUSTOMBROWSE WHERE F_ID = ?"_s,
                               {delta->value(record, at[0]).toString().trimmed()});
            else if (status == RecordStatus::Modified && original < 0)
                throw EDatabaseError(u"自定义查询列表的修改缺少原记录"_s);
            else
                store(record, status == RecordStatus::Modified ? original : -1);
        });
    });
}

} // namespace
} // namespace custom_browse_rule

void registerCustomBrowseRule(RpcDispatcher& d)
{
    using namespace custom_browse_rule;
    ServerClass(d)
        .method(TCustomBrowseRule::GetData, &GetData)
        .method(TCustomBrowseRule::Save, &Save);
}
