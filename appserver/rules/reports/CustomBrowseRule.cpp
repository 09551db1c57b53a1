// The custom query: a stored SELECT run over a period, read-only.

#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CustomBrowseRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "DateTime.h"
#include "Exception.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace custom_browse_rule {
namespace {

// The one statement of a stored text, without a closing ";"; empty when the text is not
// one SELECT.
QString oneSelect(const QString& text)
{
    QString sql = text.trimmed();
    while (sql.endsWith(u';'))
        sql = sql.chopped(1).trimmed();
    static const QRegularExpression select(u"^(SELECT|WITH)\\b"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    if (sql.contains(u';') || !select.match(sql).hasMatch())
        return {};
    return sql;
}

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

// Runs aSelectSql when it is, as it stands, the text of a stored custom query and one
// SELECT, read-only: the station cannot run text of its own. The period goes in as bound
// values where the text names :StartDate and :EndDate; without aIsFilterDate they are the
// open bounds.
OleVariant GetData(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                   const QString& aSelectSql, bool aIsFilterDate)
{
    QSqlQuery stored = ctx.store.exec(u"SELECT F_SELECTSQL FROM T_CUSTOMBROWSE"_s);
    bool known = false;
    while (!known && stored.next())
        known = stored.value(0).toString().trimmed() == aSelectSql.trimmed();
    const QString sql = known ? oneSelect(aSelectSql) : QString();
    if (sql.isEmpty())
        throw EDatabaseError(u"只能执行已保存的自定义查询语句"_s);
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

    const bool postgres =
        StoreSchema::dialectOf(ctx.store.settings().driver) == SqlDialect::PostgreSQL;
    QSqlDatabase db = ctx.store.database();
    // Whatever the text does, it writes nothing: the transaction is read-only and goes
    // back.
    StoreTransaction t(ctx.store);
    if (postgres)
        ctx.store.exec(u"SET TRANSACTION READ ONLY"_s);
    else
        ctx.store.exec(u"PRAGMA query_only = ON"_s);
    QList<CatalogueField> fields;
    QList<QVariantList> rows;
    QString failure;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(bound)) {
            failure = q.lastError().text();
        } else {
            for (const QVariant& v : std::as_const(binds))
                q.addBindValue(v);
            if (!q.exec()) {
                failure = q.lastError().text();
            } else {
                const QSqlRecord record = q.record();
                for (int i = 0; i < record.count(); ++i)
                    fields << fieldOf(record.field(i));
                while (q.next()) {
                    QVariantList row;
                    for (int i = 0; i < record.count(); ++i)
                        row << q.value(i);
                    rows << row;
                }
            }
        }
    }
    if (!postgres)
        ctx.store.exec(u"PRAGMA query_only = OFF"_s);
    if (!failure.isEmpty())
        throw EDatabaseError(u"自定义查询出错: "_s + failure);
    QList<const CatalogueField*> pointers;
    for (const CatalogueField& f : std::as_const(fields))
        pointers << &f;
    return OleVariant(packetOf(ctx.store.driver(), pointers, rows));
}

} // namespace
} // namespace custom_browse_rule

void registerCustomBrowseRule(RpcDispatcher& d)
{
    using namespace custom_browse_rule;
    ServerClass(d).method(TCustomBrowseRule::GetData, &GetData);
}
