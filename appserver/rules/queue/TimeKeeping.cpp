/*
 * Builds SQL reads from the schema's description of a table and gives the rules here common date
 * handling, deletion and locking. A read takes its field list from the schema, turns that same
 * list into the SELECT columns and passes both to queryPacket, so fields and columns agree in
 * order. Table names, conditions and sort orders are joined into the SQL as text; values travel in
 * binds.
 */
#include "TimeKeeping.h"

#include "BillStore.h"

#include "Exception.h"
#include "catalogue/CatalogueSchema.h"
#include "store/QueryPacket.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace TimeKeeping {

std::vector<CatalogueField> tableFields(const QString& table)
{
    const SchemaTable* t = StoreSchema::table(table);
    if (!t)
        throw EDatabaseError(u"没有表 "_s + table);
    std::vector<CatalogueField> out;
    out.reserve(size_t(t->columns.size()));
    for (const SchemaColumn& c : t->columns) {
        CatalogueField f{.name = c.name, .type = c.type, .size = c.size};
        // Precision and scale are copied for these two types only; other fields keep the defaults
        // of CatalogueField.
        if (c.type == CatalogueFieldType::Decimal || c.type == CatalogueFieldType::Currency) {
            f.precision = c.precision;
            f.scale = c.scale;
        }
        out.push_back(std::move(f));
    }
    return out;
}

QString columnList(const std::vector<CatalogueField>& fields, const QString& alias)
{
    QStringList names;
    for (const CatalogueField& f : fields)
        names << (alias.isEmpty() ? f.name : alias + u'.' + f.name);
    return names.join(u", "_s);
}

OleVariant tableRows(Store& store, const QString& table, const QString& where,
                     const QVariantList& binds, const QString& orderBy)
{
    const std::vector<CatalogueField> fields = tableFields(table);
    QString sql = u"SELECT "_s + columnList(fields) + u" FROM "_s + table + u" WHERE "_s + where;
    if (!orderBy.isEmpty())
        sql += u" ORDER BY "_s + orderBy;
    return queryPacket(store, std::span<const CatalogueField>(fields), sql, binds);
}

QVariant at(Store& store, const QDateTime& moment)
{
    return storeValue(store.driver(), OleVariant(TDateTime::fromDateTime(moment)),
                      CatalogueFieldType::DateTime);
}

QDateTime required(const QString& text, bool end)
{
    // Blank text is refused before dateBound, since an invalid bound can elsewhere mean an open
    // side, as in GetBetweenDate.
    if (text.trimmed().isEmpty())
        throw EConvertError(u"日期格式错误: 日期不能为空"_s);
    return BillStore::dateBound(text, end);
}

QDateTime monthOf(const QDateTime& value)
{
    const QDate day = value.date();
    if (!day.isValid())
        throw EConvertError(u"日期格式错误"_s);
    // For example, 2024-03-17 15:20 gives 2024-03-01 00:00.
    return QDateTime(QDate(day.year(), day.month(), 1), QTime(0, 0));
}

QDateTime monthOf(TDateTime value)
{
    return monthOf(value.toDateTime());
}

bool deleteById(Store& store, const QString& table, const QString& field, const QString& id,
                const QString& what, QString& oMessage)
{
    StoreTransaction t(store);
    const int rows =
        store.exec(u"DELETE FROM "_s + table + u" WHERE "_s + field + u" = ?"_s, {id.trimmed()})
            .numRowsAffected();
    t.commit();
    if (rows > 0) {
        oMessage.clear();
        return true;
    }
    oMessage = what + u"不存在或已被删除"_s;
    return false;
}

void lockKey(Store& store, const QString& kind, const QString& key)
{
    if (StoreSchema::dialectOf(store.settings().driver) != SqlDialect::PostgreSQL)
        return;
    // PostgreSQL frees this lock when the transaction ends, so call it inside the one that writes.
    // Kind T_LEAVE with key 12 locks the hash of "T_LEAVE:12"; keys whose hashes collide merely
    // wait for each other. Take several keys in sorted order, as the leave Save does, or two
    // writers can deadlock.
    store.exec(u"SELECT pg_advisory_xact_lock(hashtext(?))"_s, {QString(kind + u':' + key)});
}

} // namespace TimeKeeping
