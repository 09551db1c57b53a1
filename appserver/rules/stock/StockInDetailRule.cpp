#include "BillMarks.h"
#include "MonthStock.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "StockReads.h"
#include "StockRules.h"
#include "StockStore.h"

#include "core/AccessGate.h"
#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "methods/StockInDetailRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace stock_in_detail_rule {

// The voucher kinds the station names, the table that keeps each, and the stock figure its
// lines move.
struct Sheet
{
    QString table;
    QString quantity;
};

Sheet stockSheet(const QString& aTableName)
{
    const QString name = aTableName.trimmed();
    for (const auto& [kind, quantity] :
         {std::pair{u"STOCKINDETAIL"_s, u"F_IN"_s}, std::pair{u"TAKEOUTDETAIL"_s, u"F_OUT"_s},
          std::pair{u"ADJUSTDETAIL"_s, u"F_ADJUST"_s}}) {
        if (name.compare(kind, Qt::CaseInsensitive) == 0)
            return {u"T_"_s + kind, quantity};
    }
    throw EDatabaseError(u"不支持的单据类型 "_s + name.left(50));
}

OleVariant GetByID(ServerContext& ctx, const QString& aTableName, const QString& aID)
{
    const QString table = stockSheet(aTableName).table;
    const bool none = aID.trimmed().isEmpty();
    return BillMarks::tableRows(ctx, table, none ? u"1 = 0"_s : u"F_ID = ?"_s,
                                none ? QVariantList{} : QVariantList{aID.trimmed()}, u"F_AUTOID"_s);
}

// The lines of several bills: "('B1','B2')", each id bound, never read as SQL.
OleVariant GetByIDList(ServerContext& ctx, const QString& aTableName, const QString& aID)
{
    const QString table = stockSheet(aTableName).table;
    QVariantList binds;
    const QString marks = BillMarks::listMarks(aID, binds, u"单据编号"_s);
    return BillMarks::tableRows(ctx, table, u"F_ID IN ("_s + marks + u')', binds, u"F_AUTOID"_s);
}

OleVariant GetByIDOrID1(ServerContext& ctx, const QString& aTableName, const QString& aID,
                        const QString& aID1)
{
    return BillMarks::tableRows(ctx, stockSheet(aTableName).table, u"F_ID = ? OR F_ID = ?"_s,
                                {aID.trimmed(), aID1.trimmed()}, u"F_AUTOID"_s);
}

OleVariant GetByAutoID(ServerContext& ctx, const QString& aTableName, int aAutoID)
{
    return BillMarks::tableRows(ctx, stockSheet(aTableName).table, u"F_AUTOID = ?"_s, {aAutoID},
                                u"F_AUTOID"_s);
}

// The voucher list: lines of the shop (and depot, when one is picked) with the names shown.
OleVariant listed(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aTableName,
                  const QString& aRange, QVariantList binds, const QString& aShopID,
                  const QString& aDepotID)
{
    const QString table = stockSheet(aTableName).table;
    // One condition after the other, so that their values are bound in their order.
    QString where = aRange;
    where += u" AND "_s + StockReads::shops(aMethod, u"d.F_SHOPID"_s, aShopID, binds);
    where += u" AND "_s + StockReads::equalOrAny(u"d.F_DEPOTID"_s, aDepotID, binds);
    return StockReads::rows(ctx, table, StockReads::voucherNames(), StockReads::voucherJoins(),
                            where, binds, u"d.F_DATE, d.F_ID, d.F_AUTOID"_s);
}

OleVariant GetVByBetweenMonth(ServerContext& ctx, const QString& aTableName,
                              const QString& aStartMonth, const QString& aEndMonth,
                              const QString& aShopID, const QString& aDepotID)
{
    QVariantList binds;
    const QString range = StockReads::monthRange(u"d.F_MONTH"_s, aStartMonth, aEndMonth, binds);
    return listed(ctx, TStockInDetailRule::GetVByBetweenMonth, aTableName, range, binds, aShopID,
                  aDepotID);
}

OleVariant GetVByBetweenDate(ServerContext& ctx, const QString& aTableName,
                             const QString& aStartDate, const QString& aEndDate,
                             const QString& aShopID, const QString& aDepotID)
{
    QVariantList binds;
    const QString range = StockReads::dayRange(ctx, u"d.F_DATE"_s, aStartDate, aEndDate, binds);
    return listed(ctx, TStockInDetailRule::GetVByBetweenDate, aTableName, range, binds, aShopID,
                  aDepotID);
}

// The change set may touch only the voucher's own table, the stock and the journal, and is
// stored whole or not at all; the stock moves by what the voucher adds (StockStore), and by
// exactly what its lines move, on the voucher's own figure.
// The lines a checkout takes out of stock carry the checkout's (or bill's) id, and so do the
// lines a deleted bill puts back: the cashier who checks out (34) or deletes the bill (36,
// 223) stores them without a voucher right. Any other line needs one (44 stock-in, 47
// take-out, 50 adjustment).
void requireVoucherRight(ServerContext& ctx, const QString& aTable,
                         const QList<DeltaSave::ChangeSetRow>& aRows)
{
    if (holdsOrTakesAnyRight(ctx, {44, 47, 50}))
        return;
    const bool sells = holdsOrTakesRight(ctx, 34);
    const bool deletes = holdsOrTakesAnyRight(ctx, {36, 223});
    if (!sells && !deletes)
        throw EDatabaseError(u"您没有此操作的权限!"_s);
    // The lines of one checkout share its id: each id is looked up once.
    QSet<QString> ids;
    for (const DeltaSave::ChangeSetRow& row : aRows) {
        if (row.table.trimmed().compare(aTable, Qt::CaseInsensitive) != 0)
            continue;
        const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(row.delta);
        if (!d)
            continue;
        const int f = d->fieldIndex(u"F_ID");
        DeltaSave::forEachChange(*d, [&](dataset::RecordStatus, int r, int original) {
            const int at = f >= 0 && d->cellState(r, f) == dataset::CellState::Value ? r : original;
            ids.insert(at >= 0 && f >= 0 ? d->value(at, f).toString().trimmed() : QString());
        });
    }
    for (const QString& id : std::as_const(ids)) {
        const bool ofCheckout =
            !id.isEmpty() &&
            ctx.store.exec(u"SELECT 1 FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}).next();
        const bool ofBill =
            !id.isEmpty() &&
            ctx.store.exec(u"SELECT 1 FROM T_RECEIVE WHERE F_ID = ?"_s, {id}).next();
        if (!((sells && (ofCheckout || ofBill)) || (deletes && ofBill)))
            throw EDatabaseError(u"您没有此操作的权限!"_s);
    }
}

void SaveByAllDelta(ServerContext& ctx, const QString& aTableName, const OleVariant& aData,
                    int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const Sheet sheet = stockSheet(aTableName);
        QList<StockStore::Part> parts;
        StockStore::Expected expected;
        const QList<DeltaSave::ChangeSetRow> rows = DeltaSave::changeSetRows(aData);
        requireVoucherRight(ctx, sheet.table, rows);
        for (const DeltaSave::ChangeSetRow& row : rows) {
            parts.append({row.table, row.delta});
            if (row.table.trimmed().compare(sheet.table, Qt::CaseInsensitive) == 0)
                StockStore::expectLines(expected, row.delta, u"F_DEPOTID"_s, u"F_SHOPID"_s, {},
                                        false);
        }
        const QList<StockStore::Move> moves = StockStore::applyChangeSet(
            ctx.store, parts, {sheet.table, u"T_STORAGE"_s, u"T_DATAUPLOADLOG"_s});
        StockStore::requireMoves(expected, moves, sheet.quantity);
    });
}

// Deletes voucher lines and takes what they moved back off the stock rows of their month,
// in one transaction; the lines of a closed month stay.
bool DeleteByAutoID(ServerContext& ctx, const QString& aTableName, int aAutoID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        const Sheet sheet = stockSheet(aTableName);
        QSqlQuery q = ctx.store.exec(u"SELECT F_GOODSID, COALESCE(F_SHOPID, ''), F_DEPOTID, "
                                     u"F_MONTH, F_AMOUNT FROM "_s +
                                         sheet.table + u" WHERE F_AUTOID = ?"_s,
                                     {aAutoID});
        if (!q.next())
            throw EDatabaseError(u"单据记录不存在或已被删除"_s);
        const QString goods = q.value(0).toString();
        const QString shop = q.value(1).toString();
        const QString depot = q.value(2).toString();
        const QString month = q.value(3).toString();
        const Currency amount = ctx.store.driver().readMoney(q.value(4)).value_or(Currency());
        q.finish();
        if (month != MonthStock::openMonth(ctx.store, shop).name)
            throw EDatabaseError(u"月份[%1]已经月结, 不能删除该月的单据"_s.arg(month));
        ctx.store.exec(u"DELETE FROM "_s + sheet.table + u" WHERE F_AUTOID = ?"_s, {aAutoID});
        StockStore::moveStock(ctx.store, {goods, shop, depot, month, {}}, sheet.quantity,
                              Currency() - amount);
    });
}

} // namespace stock_in_detail_rule

void registerStockInDetailRule(RpcDispatcher& d)
{
    using namespace stock_in_detail_rule;
    namespace S = TStockInDetailRule;
    ServerClass(d)
        .method(S::GetByAutoID, &GetByAutoID)
        .method(S::GetByID, &GetByID)
        .method(S::GetByIDList, &GetByIDList)
        .method(S::GetByIDOrID1, &GetByIDOrID1)
        .method(S::GetVByBetweenMonth, &GetVByBetweenMonth)
        .method(S::GetVByBetweenDate, &GetVByBetweenDate)
        .method(S::SaveByAllDelta, &SaveByAllDelta)
        .method(S::DeleteByAutoID, &DeleteByAutoID)
        // Every voucher save goes through SaveByAllDelta.
        .notSupported(S::Save);
    registerStorageRule(d);
    registerDepotRule(d);
    registerAttemperRule(d);
    registerSupplierRule(d);
}
