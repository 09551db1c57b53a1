#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ProcedureRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ImportStatement.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace procedure_rule {
namespace {

// The keys the renumbering dialog changes: the windows that open it name
// these tables, each by its F_ID. No other table or column is accepted.
const QList<std::pair<QString, QString>>& renumberableKeys()
{
    static const QList<std::pair<QString, QString>> keys = {
        {u"T_CLIENT"_s, u"F_ID"_s}, {u"T_GOODS"_s, u"F_ID"_s}, {u"T_HEADSHIP"_s, u"F_ID"_s},
        {u"T_DEPOT"_s, u"F_ID"_s},  {u"T_SHOP"_s, u"F_ID"_s},  {u"T_POINT"_s, u"F_ID"_s},
    };
    return keys;
}

// The schema's own names of an accepted table and key column.
std::pair<QString, QString> renumberable(const QString& aTableName, const QString& aPrimaryName)
{
    for (const auto& [table, key] : renumberableKeys()) {
        if (table.compare(aTableName.trimmed(), Qt::CaseInsensitive) != 0 ||
            key.compare(aPrimaryName.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        const SchemaTable* t = StoreSchema::table(table);
        const SchemaColumn* c = t ? t->column(key) : nullptr;
        if (c)
            return {t->name, c->name};
    }
    throw EStatementRefused(u"不能修改表 %1 的字段 %2 的编号"_s.arg(aTableName, aPrimaryName));
}

// The columns of every other table that name an item by its key (F_GOODSID, F_GOODID,
// F_GOODSDETAILID, F_unGOODSID, ...): an item renumbered alone would leave its shop links,
// units, commissions, parts and bill lines naming a key no item has.
const QList<std::pair<QString, QString>>& itemReferences()
{
    static const QList<std::pair<QString, QString>> refs = [] {
        static const QRegularExpression name(u"^F_\\w*GOODS?(DETAIL)?ID$"_s,
                                             QRegularExpression::CaseInsensitiveOption);
        QList<std::pair<QString, QString>> out;
        for (const SchemaTable& t : CatalogueSchema::instance().tables()) {
            if (t.name.compare(u"T_GOODS"_s, Qt::CaseInsensitive) == 0)
                continue;
            for (const SchemaColumn& c : t.columns)
                if (name.match(c.name).hasMatch())
                    out.append({t.name, c.name});
        }
        return out;
    }();
    return refs;
}

bool exists(Store& store, const QString& table, const QString& key, const QString& value)
{
    QSqlQuery q = store.exec(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(table, key), {value});
    return q.next() && q.value(0).toInt() > 0;
}

// Changes the key of one record from aOldkey to aNewKey and keeps the journal
// rows of the change, together or not at all. The keys are values only.
// isUpdate 1 is the one mode the dialog uses.
bool UpdateIDByTable(ServerContext& ctx, const OleVariant& aDataUpLoadDelta,
                     const QString& aTableName, const QString& aPrimaryName, const QString& aOldkey,
                     const QString& aNewKey, int isUpdate, QString& oMessage)
{
    const auto [table, key] = renumberable(aTableName, aPrimaryName);
    oMessage.clear();
    if (isUpdate != 1) {
        oMessage = u"不支持的修改方式: %1"_s.arg(isUpdate);
        return false;
    }
    if (aNewKey.trimmed().isEmpty()) {
        oMessage = u"新编号不能为空"_s;
        return false;
    }
    if (aNewKey == aOldkey) {
        oMessage = u"新老编号不能相同"_s;
        return false;
    }
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        if (!exists(ctx.store, table, key, aOldkey))
            throw EDatabaseError(u"老编号 %1 不存在"_s.arg(aOldkey));
        if (exists(ctx.store, table, key, aNewKey))
            throw EDatabaseError(u"新编号 %1 已经存在"_s.arg(aNewKey));
        ctx.store.exec(u"UPDATE %1 SET %2 = ? WHERE %2 = ?"_s.arg(table, key), {aNewKey, aOldkey});
        // The rows that name the item follow it, in the same transaction (a table whose
        // column cannot hold the new key refuses the whole change).
        if (table == u"T_GOODS"_s)
            for (const auto& [refTable, column] : itemReferences())
                if (exists(ctx.store, refTable, column, aOldkey))
                    ctx.store.exec(u"UPDATE %1 SET %2 = ? WHERE %2 = ?"_s.arg(refTable, column),
                                   {aNewKey, aOldkey});
        if (const auto journal = DeltaSave::packetIn(aDataUpLoadDelta))
            DeltaSave::applyDelta(ctx.store, u"T_DATAUPLOADLOG"_s, *journal);
    });
}

} // namespace
} // namespace procedure_rule

void registerProcedureRule(RpcDispatcher& d)
{
    using namespace procedure_rule;
    ServerClass(d)
        .notSupported(TProcedureRule::GetProcedure)
        .method(TProcedureRule::UpdateIDByTable, &UpdateIDByTable);
}
