/*
 * Builds SQL conditions with bound values, reads rows by layout, and saves or deletes rows in a
 * single table. The condition builders append to the caller's binds in the order of the question
 * marks they return, so a caller must join the conditions in the order in which it called the
 * builders. The three row readers differ in where their columns come from: the server table's
 * fields, the StoreSchema entry or a shared dataset's layout.
 */
#include "BackOfficeReads.h"

#include "BillStore.h"
#include "MasterDataRule.h"
#include "RuleTransaction.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/QueryPacket.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "DateTime.h"
#include "Exception.h"

using namespace Qt::StringLiterals;

namespace BackOffice {

QString shopWhere(const RpcMethodInfo& method, const QString& field, const QString& shops,
                  QVariantList& binds)
{
    return readShops(method, shops).condition(field, binds);
}

QString periodWhere(Store& store, const QString& field, CatalogueFieldType type,
                    const QString& start, const QString& end, QVariantList& binds)
{
    // Both conditions are always written and two values always bound, so an open side depends on
    // what dateBound returns for an empty text.
    const QDateTime from = BillStore::dateBound(start, false);
    const QDateTime to = BillStore::dateBound(end, true);
    // For a Date column the time is dropped: a start of 14:30 still includes that day's rows,
    // whereas for other types rows before 14:30 are left out.
    if (type == CatalogueFieldType::Date) {
        binds << storeValue(store.driver(), OleVariant(TDateTime::fromDate(from.date())), type)
              << storeValue(store.driver(), OleVariant(TDateTime::fromDate(to.date())), type);
    } else {
        binds << storeValue(store.driver(), OleVariant(TDateTime::fromDateTime(from)), type)
              << storeValue(store.driver(), OleVariant(TDateTime::fromDateTime(to)), type);
    }
    return field + u" >= ? AND "_s + field + u" <= ?"_s;
}

OleVariant tableRows(ServerContext& ctx, const QString& table, const QString& where,
                     const QVariantList& binds, const QString& orderBy)
{
    return layoutPacket(ctx.store.database(), table, serverTableFields(table), where, binds,
                        orderBy);
}

OleVariant ownTableRows(ServerContext& ctx, const QString& table, const QString& where,
                        const QVariantList& binds, const QString& orderBy)
{
    const SchemaTable* t = StoreSchema::table(table);
    if (!t)
        throw EDatabaseError(u"没有表 "_s + table);
    // Both lists are filled in one pass, so the field at each position describes the column
    // selected at that position.
    QList<CatalogueField> fields;
    QStringList columns;
    for (const SchemaColumn& c : t->columns) {
        fields << c.field();
        columns << c.name;
    }
    // The names, the condition and the order are put into the statement as text; only binds
    // carries values.
    QString sql = u"SELECT %1 FROM %2"_s.arg(columns.join(u", "_s), t->name);
    if (!where.isEmpty())
        sql += u" WHERE "_s + where;
    if (!orderBy.isEmpty())
        sql += u" ORDER BY "_s + orderBy;
    return queryPacket(ctx.store, fields, sql, binds);
}

OleVariant layoutRows(ServerContext& ctx, const QString& module, const QString& dataSet,
                      const QString& where, const QVariantList& binds, const QString& orderBy)
{
    return layoutPacket(ctx.store.database(), LayoutQuery::layout(module, dataSet), where, binds,
                        orderBy);
}

void saveOnly(ServerContext& ctx, const QString& table, const OleVariant& delta, int& oErrorCount,
              QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, table, delta, oErrorCount, oMessage);
    // A negative count is turned into 1 so that callers can test for a count above zero: -1
    // becomes 1, while 0 and 3 stay as they are.
    if (oErrorCount < 0)
        oErrorCount = 1;
}

bool deleteByKey(ServerContext& ctx, const QString& table, const QString& keyField,
                 const QVariant& key, QString& oMessage)
{
    oMessage.clear();
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        const int rows =
            ctx.store.exec(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(table, keyField), {key})
                .numRowsAffected();
        // Throwing is how the lambda reports failure to save. The test also covers -1, which Qt
        // returns when the number of affected rows cannot be determined.
        if (rows <= 0)
            throw EDatabaseError(u"记录不存在或已被删除"_s);
    });
}

int recordNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // " 12 " gives 12; an empty text, "12a" or a number beyond int is refused, with at most 20
    // characters quoted.
    if (!ok)
        throw EConvertError(u"编号格式错误: "_s + text.left(20));
    return n;
}

} // namespace BackOffice
