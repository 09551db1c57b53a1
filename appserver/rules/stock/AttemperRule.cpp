/*
 * Reads, saves and deletes the transfer orders held in T_ATTEMPER, where lines with the same F_ID
 * form one order. A save passes checkOrderLines first, then tallies the stock moves its lines call
 * for, applies the change sets and compares the moves made with that tally. A delete works from
 * the stored lines and reverses their moves itself. Both hold a line to the open month of its
 * from-shop and do their work inside a RuleTransaction, which the checks rely on when they throw.
 */
#include "BillMarks.h"
#include "MonthStock.h"
#include "RuleTransaction.h"
#include "StockReads.h"
#include "StockRules.h"
#include "StockStore.h"

#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "methods/AttemperRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace attemper_rule {

namespace A = TAttemperRule;

// The condition needs one ? for each entry of binds, in the same order.
OleVariant orderRows(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    return BillMarks::tableRows(ctx, u"T_ATTEMPER"_s, where, binds, u"F_AUTOID"_s);
}

// Every row of the order the row aAutoID belongs to; -1 gives no row, with the fields.
OleVariant GetByAutoID(ServerContext& ctx, int aAutoID)
{
    return orderRows(ctx,
                     u"F_AUTOID = ? OR F_ID IN (SELECT o.F_ID FROM T_ATTEMPER o WHERE "
                     u"o.F_AUTOID = ? AND o.F_ID IS NOT NULL AND o.F_ID <> '')"_s,
                     {aAutoID, aAutoID});
}

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    return orderRows(ctx, u"F_ID = ?"_s, {aID.trimmed()});
}

// The transfer list: orders sent from or to the listed shops, with the names shown.
OleVariant listed(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aRange,
                  QVariantList binds, const QString& aShopID)
{
    // The expressions use the aliases of the joins below (g, pf, pt, w, sf, st), so an alias
    // renamed there must be renamed here.
    static const QList<StockReads::Named> names = {
        {u"F_GOODSNAME"_s, u"g.F_NAME"_s, 100},
        {u"F_GOODSTYPE1NAME"_s, u"g.F_GOODSTYPE1NAME"_s, 20},
        {u"f_unitname"_s, u"g.F_UNITNAME"_s, 20},
        {u"F_DEPOTFROMNAME"_s, u"pf.F_NAME"_s, 20},
        {u"F_DEPOTTONAME"_s, u"pt.F_NAME"_s, 20},
        {u"F_WORKERNAME"_s, u"w.F_NAME"_s, 20},
        {u"F_SHOPNAME"_s, u"sf.F_NAME"_s, 50},
        {u"F_SHOPIDTONAME"_s, u"st.F_NAME"_s, 50}};
    QVariantList to;
    // Binds are matched by position: the range's values are already in binds, the from-shop values
    // follow, and the to-shop values are collected apart and appended last, as the condition
    // reads. Swapping the two halves of the OR means swapping this order too.
    const QString from = StockReads::shops(aMethod, u"d.F_SHOPID"_s, aShopID, binds);
    const QString toShops = StockReads::shops(aMethod, u"d.F_SHOPIDTO"_s, aShopID, to);
    binds << to;
    // Left joins keep an order in the list when its goods, depot, worker or shop row is gone. The
    // brackets around the OR keep the to-shop half within the range, and an order matching both
    // halves still comes once.
    return StockReads::rows(
        ctx, u"T_ATTEMPER"_s, names,
        u"LEFT JOIN V_GOODS g ON g.F_ID = d.F_GOODSID LEFT JOIN T_DEPOT pf ON pf.F_ID = "
        u"d.F_DEPOTIDFROM LEFT JOIN T_DEPOT pt ON pt.F_ID = d.F_DEPOTIDTO LEFT JOIN T_WORKER w "
        u"ON w.F_ID = d.F_WORKERID LEFT JOIN T_SHOP sf ON sf.F_ID = d.F_SHOPID LEFT JOIN T_SHOP "
        u"st ON st.F_ID = d.F_SHOPIDTO"_s,
        aRange + u" AND ("_s + from + u" OR "_s + toShops + u')', binds,
        u"d.F_DATE, d.F_ID, d.F_AUTOID"_s);
}

OleVariant GetVByBetweenMonth(ServerContext& ctx, const QString& aStartMonth,
                              const QString& aEndMonth, const QString& aShopID)
{
    QVariantList binds;
    const QString range = StockReads::monthRange(u"d.F_MONTH"_s, aStartMonth, aEndMonth, binds);
    return listed(ctx, A::GetVByBetweenMonth, range, binds, aShopID);
}

OleVariant GetVByBetweenDate(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                             const QString& aShopID)
{
    QVariantList binds;
    const QString range = StockReads::dayRange(ctx, u"d.F_DATE"_s, aStartDate, aEndDate, binds);
    return listed(ctx, A::GetVByBetweenDate, range, binds, aShopID);
}

// A line of an order as the set leaves it (the new value where the station set one, else
// the one it read), or as it is stored.
struct OrderLine
{
    // Both sentLine and storedLine fill these by position, so a field added or moved here must be
    // moved there as well.
    QString goods, shop, shopTo, depotFrom, depotTo, month, sn;
    // Empty means no figure could be had, which is not the same as zero.
    std::optional<Currency> amount;
};

OrderLine sentLine(const DataPacket& d, int row, int original)
{
    const auto text = [&](QStringView field) {
        const int f = d.fieldIndex(field);
        if (f < 0)
            return QString();
        // A cell the station left unassigned is read from the original record. If record 5
        // modifies record 4 and sets only F_AMOUNT, the amount comes from 5 and the goods, shops
        // and depots from 4. With no original the row itself is read.
        const int at =
            d.cellState(row, f) != dataset::CellState::Unassigned || original < 0 ? row : original;
        return d.isNull(at, f) ? QString() : d.value(at, f).toString().trimmed();
    };
    OrderLine l{
        text(u"F_GOODSID"),   text(u"F_SHOPID"), text(u"F_SHOPIDTO"), text(u"F_DEPOTIDFROM"),
        text(u"F_DEPOTIDTO"), text(u"F_MONTH"),  text(u"F_SNID"),     {}};
    // A line without a to-shop stays within its own shop; storedLine reads a null F_SHOPIDTO the
    // same way, so the two compare equal.
    if (l.shopTo.isEmpty())
        l.shopTo = l.shop;
    const int f = d.fieldIndex(u"F_AMOUNT");
    if (f >= 0) {
        const int at =
            d.cellState(row, f) != dataset::CellState::Unassigned || original < 0 ? row : original;
        // A null amount counts as 0, but a packet without the field leaves the amount empty, and
        // checkOrderLines does not take such a line for a repeat.
        l.amount = d.isNull(at, f) ? std::optional<Currency>(Currency())
                                   : OleVariant(d.value(at, f)).exactCurrency();
    }
    return l;
}

std::optional<OrderLine> storedLine(ServerContext& ctx, int autoId)
{
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_GOODSID, COALESCE(F_SHOPID, ''), COALESCE(F_SHOPIDTO, F_SHOPID, ''), "
        u"F_DEPOTIDFROM, F_DEPOTIDTO, F_MONTH, COALESCE(F_SNID, ''), F_AMOUNT FROM T_ATTEMPER "
        u"WHERE F_AUTOID = ?"_s,
        {autoId});
    if (!q.next())
        return std::nullopt;
    const auto t = [&](int i) { return q.value(i).toString().trimmed(); };
    return OrderLine{t(0), t(1), t(2), t(3),
                     t(4), t(5), t(6), ctx.store.driver().readMoney(q.value(7))};
}

// What the server holds against a transfer set before anything is applied: each line it
// enters, changes or deletes must lie in its from-shop's open month (a closed month is
// history), and both of its shops in the acting user's shop group, judged by the stored
// line where there is one. Answers whether the set was saved already: a repeat of a save
// whose answer was lost carries the same line keys, and when every line it enters is stored
// with the same figures and every line it deletes is gone, nothing is applied again.
bool checkOrderLines(ServerContext& ctx, const OleVariant& aDelta)
{
    const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(aDelta);
    if (!d)
        return false;
    const int key = d->fieldIndex(u"F_AUTOID");
    // Starts true and is cleared by the first line that shows the set still has work to do.
    bool repeated = true;
    bool enters = false;
    const auto require = [&](const OrderLine& l) {
        for (const QString& shop : {l.shop, l.shopTo})
            if (!ctx.actor().mayActOnShop(shop))
                throw EAccessDenied(u"您不能对其它店数据进行操作!"_s);
        // The month must equal the open one exactly, so a later month is refused just like a
        // closed one.
        if (l.month != MonthStock::openMonth(ctx.store, l.shop).name)
            throw EDatabaseError(u"月份[%1]已经月结, 不能保存该月的调拨单"_s.arg(l.month));
    };
    DeltaSave::forEachChange(*d, [&](dataset::RecordStatus st, int r, int original) {
        // The key is read from the original record where there is one, since a modification may
        // leave its key cell unassigned.
        const int at = original >= 0 ? original : r;
        const bool keyed = key >= 0 && d->cellState(at, key) == dataset::CellState::Value;
        const std::optional<OrderLine> stored =
            keyed ? storedLine(ctx, d->value(at, key).toInt()) : std::nullopt;
        const OrderLine sent = sentLine(*d, r, original);
        if (st == dataset::RecordStatus::Inserted) {
            enters = true;
            const bool same = stored && stored->goods == sent.goods && stored->shop == sent.shop &&
                              stored->shopTo == sent.shopTo &&
                              stored->depotFrom == sent.depotFrom &&
                              stored->depotTo == sent.depotTo && stored->month == sent.month &&
                              stored->sn == sent.sn && sent.amount && stored->amount == sent.amount;
            repeated = repeated && same;
            // A line already stored with the same figures skips the check, so a repeated save
            // still gets its answer when the month was closed in between.
            if (!same)
                require(sent);
            return;
        }
        // A modification is checked twice, here as it will be and below as it is stored, so a line
        // can be moved neither into nor out of a closed month or a shop outside the user's group.
        if (st == dataset::RecordStatus::Modified) {
            repeated = false;
            enters = true;
            require(sent);
        }
        // A deleted line that is already gone has nothing to check and leaves the set a possible
        // repeat.
        if (stored) {
            if (st == dataset::RecordStatus::Deleted)
                repeated = false;
            require(*stored);
        }
    });
    // A set that only deletes lines already gone is not reported as saved, because it enters
    // nothing.
    return repeated && enters;
}

void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDetailDelta,
          const OleVariant& aDataUpLoadLogDelta, int& oErrorCount, QString& oMessage)
{
    // Kept outside the lambda because the message may be set only after the transaction has ended
    // without errors.
    bool repeated = false;
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        if (checkOrderLines(ctx, aDelta)) {
            repeated = true;
            return;
        }
        // A transfer moves stock between depots and nothing else: off the from-depot, onto
        // the to-depot, by what its lines move.
        StockStore::Expected expected;
        // Both sides go into one tally. The to-side call also names F_SHOPID, for lines that leave
        // F_SHOPIDTO blank.
        StockStore::expectLines(expected, aDelta, u"F_DEPOTIDFROM"_s, u"F_SHOPID"_s, {}, true);
        StockStore::expectLines(expected, aDelta, u"F_DEPOTIDTO"_s, u"F_SHOPIDTO"_s, u"F_SHOPID"_s,
                                false);
        const QList<StockStore::Move> moves =
            StockStore::applyChangeSet(ctx.store,
                                       {{u"T_ATTEMPER"_s, aDelta},
                                        {u"T_STORAGE"_s, aDetailDelta},
                                        {u"T_DATAUPLOADLOG"_s, aDataUpLoadLogDelta}},
                                       {u"T_ATTEMPER"_s, u"T_STORAGE"_s, u"T_DATAUPLOADLOG"_s});
        // The moves are known only after the sets are applied, so this check has to stay inside
        // the transaction.
        StockStore::requireMoves(expected, moves, u"F_ATTEMPER"_s);
    });
    if (repeated && oErrorCount == 0)
        oMessage = u"该单据已保存"_s;
}

// Deletes an order and gives each depot back what it moved, in one transaction; an order of
// a closed month stays.
bool DeleteByAutoID(ServerContext& ctx, int aAutoID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        QSqlQuery q = ctx.store.exec(
            u"SELECT F_AUTOID, F_GOODSID, COALESCE(F_SHOPID, ''), COALESCE(F_SHOPIDTO, F_SHOPID, "
            u"''), F_DEPOTIDFROM, F_DEPOTIDTO, F_MONTH, F_AMOUNT FROM T_ATTEMPER WHERE F_AUTOID = "
            u"? "
            u"OR F_ID IN (SELECT o.F_ID FROM T_ATTEMPER o WHERE o.F_AUTOID = ? AND o.F_ID IS NOT "
            u"NULL AND o.F_ID <> '')"_s,
            {aAutoID, aAutoID});
        // One line's two stock positions, with the amount to return; a missing amount counts as 0.
        struct Line
        {
            int id;
            StockStore::Move from, to;
            Currency amount;
        };
        QList<Line> lines;
        while (q.next()) {
            const QString month = q.value(6).toString();
            lines.append(
                {q.value(0).toInt(),
                 {q.value(1).toString(), q.value(2).toString(), q.value(4).toString(), month, {}},
                 {q.value(1).toString(), q.value(3).toString(), q.value(5).toString(), month, {}},
                 ctx.store.driver().readMoney(q.value(7)).value_or(Currency())});
        }
        // The lines are all in memory now, so the query is released before the loop runs further
        // statements.
        q.finish();
        if (lines.isEmpty())
            throw EDatabaseError(u"调拨单不存在或已被删除"_s);
        for (const Line& l : std::as_const(lines)) {
            // Checked line by line: a refusal on the second line comes after the first was already
            // reversed, and the transaction has to undo that.
            if (l.from.month != MonthStock::openMonth(ctx.store, l.from.shop).name)
                throw EDatabaseError(u"月份[%1]已经月结, 不能删除该月的调拨单"_s.arg(l.from.month));
            StockStore::moveStock(ctx.store, l.from, u"F_ATTEMPER"_s, l.amount);
            // The signs mirror the transfer: for an amount of 5 the from-depot gets 5 and the
            // to-depot gets 0 - 5 = -5.
            StockStore::moveStock(ctx.store, l.to, u"F_ATTEMPER"_s, Currency() - l.amount);
            // Deletes by the row's own key, so only lines whose stock was given back disappear.
            ctx.store.exec(u"DELETE FROM T_ATTEMPER WHERE F_AUTOID = ?"_s, {l.id});
        }
    });
}

// The orders named by a list of their auto ids ("1,2,3" or quoted) join a transmit group.
bool UpdateTransmitGroupByIDStr(ServerContext& ctx, const QString& aAutoIDStr,
                                const QString& aTransmitGroup)
{
    return RuleTransaction::attempt(ctx.store, u"TAttemperRule.UpdateTransmitGroupByIDStr"_s, [&] {
        // The group is bound first because SET stands before IN; "1,2,3" then gives three marks
        // and four binds.
        QVariantList binds{aTransmitGroup.trimmed().left(20)};
        QStringList marks;
        for (const QString& id : parseInList(aAutoIDStr, u"调拨单"_s)) {
            bool ok = false;
            binds << id.toInt(&ok);
            if (!ok)
                throw EConvertError(u"调拨单列表格式错误"_s);
            marks << u"?"_s;
        }
        // An empty list would produce IN (), which is not valid SQL everywhere.
        if (marks.isEmpty())
            throw EConvertError(u"调拨单列表为空"_s);
        ctx.store.exec(u"UPDATE T_ATTEMPER SET F_TRANSMITGROUP = ? WHERE F_AUTOID IN ("_s +
                           marks.join(u", "_s) + u')',
                       binds);
    });
}

} // namespace attemper_rule

void registerAttemperRule(RpcDispatcher& d)
{
    using namespace attemper_rule;
    ServerClass(d)
        .method(A::GetByAutoID, &GetByAutoID)
        .method(A::GetByID, &GetByID)
        .method(A::GetVByBetweenMonth, &GetVByBetweenMonth)
        .method(A::GetVByBetweenDate, &GetVByBetweenDate)
        .method(A::Save, &Save)
        .method(A::DeleteByAutoID, &DeleteByAutoID)
        .method(A::UpdateTransmitGroupByIDStr, &UpdateTransmitGroupByIDStr);
}
