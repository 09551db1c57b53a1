// A shop's local (middleware) server bringing a checkout changed or deleted centrally into
// line with its own database (design in docs/server/checkout.md).

#include "BillMarks.h"
#include "BillStore.h"
#include "LocalBillStatements.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CheckOutRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

#include <optional>

using namespace Qt::StringLiterals;

namespace local_check_out_rule {
namespace {

// The rows one of the seven statements selects from a store, the ids bound; any other text
// (another table or column, a second statement, a spliced condition) is refused.
OleVariant select(ServerContext& ctx, const QString& aSql)
{
    const std::optional<LocalBillStatement> statement = parseLocalBillStatement(aSql);
    if (!statement)
        throw EDatabaseError(u"查询语句格式错误"_s);
    QVariantList binds;
    const QString marks = BillStore::marks(statement->ids, binds);
    return BillMarks::tableRows(ctx, statement->table,
                                u"%1 IN (%2)"_s.arg(statement->column, marks), binds, u"F_ID"_s);
}

// The central database's session: the same user over the central store; a server without
// one holds the only copy, and its own store is the central one.
ServerContext centralOf(ServerContext& ctx)
{
    return ServerContext{ctx.central ? *ctx.central : ctx.store,
                         ctx.isMiddleWare,
                         nullptr,
                         ctx.computers,
                         nullptr,
                         ctx.logins};
}

bool SeverIsMiddleWare(ServerContext& ctx)
{
    return ctx.central != nullptr;
}

OleVariant LoadServerReceiveData(ServerContext& ctx, const QString& aSql)
{
    ServerContext central = centralOf(ctx);
    return select(central, aSql);
}

OleVariant LoadLocalReceiveData(ServerContext& ctx, const QString& aSql)
{
    return select(ctx, aSql);
}

// One central row of a reconciled table by one of its columns, to copy into the local store.
OleVariant GetDataForUpLoadByServerByTable(ServerContext& ctx, const QString& aTableName,
                                           const QString& aFieldName, const QString& aID)
{
    const QString table = localBillTable(aTableName);
    const SchemaTable* schema = table.isEmpty() ? nullptr : StoreSchema::table(table);
    const SchemaColumn* column = schema ? schema->column(aFieldName) : nullptr;
    if (!column)
        throw EDatabaseError(u"表[%1]或字段[%2]不能读取"_s.arg(aTableName, aFieldName));
    ServerContext central = centralOf(ctx);
    return BillMarks::tableRows(central, table, column->name + u" = ?"_s, {aID}, u"F_ID"_s);
}

// The reconciliation's change set, applied to the local store in one transaction: only the
// seven tables of the bill; a row it inserts takes the place of a local row of the same key
// (the central copy wins), deletions and changes find their rows by the values read.
void SaveLocalBusinessData(ServerContext& ctx, const OleVariant& aAllData, int& oErrorCount,
                           QString& oMessage)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](BillStore::Changes& changes) {
        // The central copy keeps who checked out and entered each row.
        const DeltaSave::CopiedRows copied;
        for (const DeltaSave::ChangeSetRow& row : DeltaSave::changeSetRows(aAllData)) {
            const QString table = localBillTable(row.table);
            if (table.isEmpty())
                throw EDatabaseError(u"不能保存到表 "_s + row.table.left(40));
            const auto delta = DeltaSave::packetIn(row.delta);
            if (!delta)
                continue;
            const SchemaTable& schema = *StoreSchema::table(table);
            QStringList where;
            QList<int> keys;
            for (const QString& k : schema.key) {
                const int i = delta->fieldIndex(k);
                if (i < 0)
                    throw EDatabaseError(u"表 %1 的数据缺少主键 %2"_s.arg(table, k));
                keys << i;
                where << k + u" = ?"_s;
            }
            for (int r = 0; r < delta->recordCount(); ++r) {
                if (delta->status(r) != dataset::RecordStatus::Inserted)
                    continue;
                QVariantList binds;
                for (int k : keys)
                    binds << delta->value(r, k).toString();
                ctx.store.exec(u"DELETE FROM %1 WHERE %2"_s.arg(table, where.join(u" AND "_s)),
                               binds);
            }
            changes.note(table, *delta);
            DeltaSave::applyDelta(ctx.store, table, *delta);
        }
    });
}

} // namespace
} // namespace local_check_out_rule

void registerLocalCheckOutRule(RpcDispatcher& d)
{
    using namespace local_check_out_rule;
    ServerClass(d)
        .method(TCheckOutRule::LoadServerReceiveData, &LoadServerReceiveData)
        .method(TCheckOutRule::LoadLocalReceiveData, &LoadLocalReceiveData)
        // The reconciliation's deletions travel in its change set instead.
        .notSupported(TCheckOutRule::DelDataByLocalByTableByID)
        .method(TCheckOutRule::GetDataForUpLoadByServerByTable, &GetDataForUpLoadByServerByTable)
        .method(TCheckOutRule::SeverIsMiddleWare, &SeverIsMiddleWare)
        .method(TCheckOutRule::SaveLocalBusinessData, &SaveLocalBusinessData);
}
