#include "BillMarks.h"
#include "MonthStock.h"
#include "RuleTransaction.h"
#include "StockReads.h"
#include "StockRules.h"
#include "StockStore.h"

#include "core/ServerContext.h"
#include "methods/AttemperRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace attemper_rule {

namespace A = TAttemperRule;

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
    const QString from = StockReads::shops(aMethod, u"d.F_SHOPID"_s, aShopID, binds);
    const QString toShops = StockReads::shops(aMethod, u"d.F_SHOPIDTO"_s, aShopID, to);
    binds << to;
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

void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDetailDelta,
          const OleVariant& aDataUpLoadLogDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        // A transfer moves stock between depots and nothing else: off the from-depot, onto
        // the to-depot, by what its lines move.
        StockStore::Expected expected;
        StockStore::expectLines(expected, aDelta, u"F_DEPOTIDFROM"_s, u"F_SHOPID"_s, {}, true);
        StockStore::expectLines(expected, aDelta, u"F_DEPOTIDTO"_s, u"F_SHOPIDTO"_s, u"F_SHOPID"_s,
                                false);
        const QList<StockStore::Move> moves =
            StockStore::applyChangeSet(ctx.store,
                                       {{u"T_ATTEMPER"_s, aDelta},
                                        {u"T_STORAGE"_s, aDetailDelta},
                                        {u"T_DATAUPLOADLOG"_s, aDataUpLoadLogDelta}},
                                       {u"T_ATTEMPER"_s, u"T_STORAGE"_s, u"T_DATAUPLOADLOG"_s});
        StockStore::requireMoves(expected, moves, u"F_ATTEMPER"_s);
    });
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
        q.finish();
        if (lines.isEmpty())
            throw EDatabaseError(u"调拨单不存在或已被删除"_s);
        for (const Line& l : std::as_const(lines)) {
            if (l.from.month != MonthStock::openMonth(ctx.store, l.from.shop).name)
                throw EDatabaseError(u"月份[%1]已经月结, 不能删除该月的调拨单"_s.arg(l.from.month));
            StockStore::moveStock(ctx.store, l.from, u"F_ATTEMPER"_s, l.amount);
            StockStore::moveStock(ctx.store, l.to, u"F_ATTEMPER"_s, Currency() - l.amount);
            ctx.store.exec(u"DELETE FROM T_ATTEMPER WHERE F_AUTOID = ?"_s, {l.id});
        }
    });
}

// The orders named by a list of their auto ids ("1,2,3" or quoted) join a transmit group.
bool UpdateTransmitGroupByIDStr(ServerContext& ctx, const QString& aAutoIDStr,
                                const QString& aTransmitGroup)
{
    return RuleTransaction::attempt(ctx.store, u"TAttemperRule.UpdateTransmitGroupByIDStr"_s, [&] {
        QVariantList binds{aTransmitGroup.trimmed().left(20)};
        QStringList marks;
        for (const QString& id : parseInList(aAutoIDStr, u"调拨单"_s)) {
            bool ok = false;
            binds << id.toInt(&ok);
            if (!ok)
                throw EConvertError(u"调拨单列表格式错误"_s);
            marks << u"?"_s;
        }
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
