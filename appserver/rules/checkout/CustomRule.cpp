#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CustomRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "DefineUnt.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

using namespace Qt::StringLiterals;

namespace custom_rule {
namespace {

// The tables the checkout transaction saves in one change set.
const QStringList& localSaveTables()
{
    static const QStringList tables = {u"T_RECEIVE"_s, u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s,
                                       u"T_HANGRECEIVE"_s};
    return tables;
}

// The first table of the change set that is not one the checkout saves;
// empty when there is none.
QString foreignTable(const OleVariant& pvDeltas)
{
    const auto set = DeltaSave::packetIn(pvDeltas);
    if (!set)
        return {};
    const int tableField = set->fieldIndex(u"F_Table");
    if (tableField < 0)
        return {};
    for (int r = 0; r < set->recordCount(); ++r) {
        const QString table = set->value(r, tableField).toString().trimmed();
        if (!localSaveTables().contains(table, Qt::CaseInsensitive))
            return table.isEmpty() ? u"(空)"_s : table;
    }
    return {};
}

// Every table's delta of the change set in one transaction, in the set's
// order; true only when all were saved. The checkout saves the bills it is
// about to close here, so the rules of every consumption save hold: no line
// of a closed or missing bill, no checkout id set, no technician placed on
// two open bills.
bool SaveTablesLocal(ServerContext& ctx, const OleVariant& pvDeltas, QString& oMessage)
{
    if (const QString table = foreignTable(pvDeltas); !table.isEmpty()) {
        oMessage = u"不能保存到表 "_s + table;
        return false;
    }
    return BillStore::save(ctx, oMessage, [&](BillStore::Changes& changes) {
        const QList<DeltaSave::ChangeSetRow> rows = DeltaSave::changeSetRows(pvDeltas);
        BillStore::ConsumeSave save(ctx.store, changes);
        for (const DeltaSave::ChangeSetRow& row : rows)
            save.add(row.table.trimmed(), row.delta);
        save.run();
    });
}

// An empty packet with every column of the numbered table, to append new
// rows to.
OleVariant GetTableEmptyForNewRecord(ServerContext& ctx, int pvTable)
{
    const QString name = tableNameOf(pvTable);
    const SchemaTable* table = name.isEmpty() ? nullptr : StoreSchema::table(name);
    if (!table)
        throw EDatabaseError(u"没有编号为 %1 的表"_s.arg(pvTable));
    QList<CatalogueField> fields;
    for (const SchemaColumn& c : table->columns) {
        fields << c.field();
    }
    QList<const CatalogueField*> pointers;
    for (const CatalogueField& f : std::as_const(fields))
        pointers << &f;
    return OleVariant(packetOf(ctx.store.driver(), pointers, {}));
}

} // namespace
} // namespace custom_rule

void registerCustomRule(RpcDispatcher& d)
{
    using namespace custom_rule;
    ServerClass(d)
        .method(TCustomRule::SaveTablesLocal, &SaveTablesLocal)
        .notSupported(TCustomRule::SaveTablesRemote)
        .method(TCustomRule::GetTableEmptyForNewRecord, &GetTableEmptyForNewRecord);
}
