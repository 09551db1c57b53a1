/*
 * Serves the goods sub-categories and, for a shop, which of them its reports show. Two tables
 * carry this: T_GOODSTYPE1 holds the sub-categories, and T_ReportUseGoodsType1 links a shop to a
 * sub-category with the flag F_IsReportView. Reads return packets of rows, plain table rows
 * through BillMarks and joined ones through StockReads or queryPacket; station edits go back
 * through DeltaSave. SetReportGoodsType1Use writes the link table directly, in a transaction of
 * its own. The handlers keep no state between calls; they reach the database through the
 * ServerContext and become callable through the registration at the end.
 */
#include "BillMarks.h"
#include "GoodsRules.h"
#include "RuleTransaction.h"
#include "StockReads.h"

#include "core/ServerContext.h"
#include "methods/GoodsType1RuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace goods_type1_rule {

namespace T = TGoodsType1Rule;

OleVariant GetAllSale(ServerContext& ctx, bool /*aIfAll*/)
{
    return BillMarks::tableRows(ctx, u"T_GOODSTYPE1"_s, u"F_ISSALE = 1"_s, {}, u"F_ID"_s);
}

OleVariant GetAllStock(ServerContext& ctx, bool /*aIfAll*/)
{
    return BillMarks::tableRows(ctx, u"T_GOODSTYPE1"_s, u"F_ISSTORAGE = 1"_s, {}, u"F_ID"_s);
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_GOODSTYPE1"_s, aDelta, oErrorCount, oMessage);
}

// The shop's report-use rows; with aIsGetUseData only those the reports show.
OleVariant GetReportUseType1Data(ServerContext& ctx, const QString& aShopID, bool aIsGetUseData)
{
    // Both forms of the condition hold one placeholder, so the same single bind, the shop, serves
    // either.
    return BillMarks::tableRows(
        ctx, u"T_ReportUseGoodsType1"_s,
        aIsGetUseData ? u"F_SHOPID = ? AND F_IsReportView = 1"_s : u"F_SHOPID = ?"_s,
        {StockReads::shop(T::GetReportUseType1Data, aShopID)}, u"F_GOODSTYPE1"_s);
}

void SaveReportUseType1Data(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                            QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_ReportUseGoodsType1"_s, aDelta, oErrorCount, oMessage);
}

// The sub-categories with whether the shop's reports show them (F_IsReportView); without
// aIfGetAll only those they show.
OleVariant used(ServerContext& ctx, const QString& aShop, bool aAll, const QString& aType)
{
    // The shop must stay the first bind: its placeholder is in the join, ahead of the one in the
    // WHERE text.
    QVariantList binds{aShop};
    QString where = aAll ? u"1 = 1"_s : u"r.F_IsReportView = 1"_s;
    // Null and empty differ here. A null type adds no condition and lists the sub-categories; an
    // empty one is compared with F_ID like any other id.
    if (!aType.isNull()) {
        where += u" AND d.F_ID = ?"_s;
        binds << aType.trimmed();
    }
    // The shop is matched in the LEFT JOIN and not in WHERE, so a sub-category without a link row
    // for this shop is kept; its flag then reads 0 through COALESCE.
    return StockReads::rows(ctx, u"T_GOODSTYPE1"_s,
                            {{u"F_IsReportView"_s,
                              u"CAST(COALESCE(r.F_IsReportView, 0) AS "
                              u"VARCHAR(5))"_s,
                              5},
                             {u"F_REPORTUSEID"_s, u"r.F_ID"_s, 20}},
                            u"LEFT JOIN T_ReportUseGoodsType1 r ON r.F_GOODSTYPE1 = d.F_ID AND "
                            u"r.F_SHOPID = ?"_s,
                            where, binds, u"d.F_ID"_s);
}

// The sub-classes in use, those the goods classification has items of, with the number of
// items (COUNT) and the shop asked for (none for a shop that does not exist); without
// aIfGetAll only those the shop's reports do not show yet.
OleVariant GetGoodsType1UsedData(ServerContext& ctx, const QString& aShopID, bool aIfGetAll)
{
    // These describe the SELECT columns by position, so both lists have to change together.
    static const CatalogueField fields[] = {
        queryText("F_NAME", 20),
        queryText("F_GOODSTYPE1ID", 10),
        queryText("F_SHOPID", 10),
        queryTyped("COUNT", CatalogueFieldType::Integer),
    };
    // The query groups by sub-category alone; name and shop are the same throughout a group, and
    // MAX only makes them legal to select.
    const QString shop = StockReads::shop(T::GetGoodsType1UsedData, aShopID);
    // A shop that does not exist uses nothing.
    QString sql = u"SELECT MAX(t.F_NAME), g.F_GOODSTYPE1ID, MAX(s.F_ID), COUNT(*) FROM T_GOODS g "
                  u"JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID JOIN T_SHOP s ON s.F_ID = ?"_s;
    // One bind is enough: the subquery below takes the shop from s.F_ID, not from a second
    // placeholder.
    QVariantList binds{shop};
    if (!aIfGetAll) {
        // A link row with the flag off counts as not shown, just like no link row.
        sql += u" WHERE NOT EXISTS (SELECT 1 FROM T_ReportUseGoodsType1 r WHERE r.F_GOODSTYPE1 = "
               u"g.F_GOODSTYPE1ID AND r.F_SHOPID = s.F_ID AND r.F_IsReportView = 1)"_s;
    }
    sql += u" GROUP BY g.F_GOODSTYPE1ID ORDER BY g.F_GOODSTYPE1ID"_s;
    return queryPacket(ctx.store, fields, sql, binds);
}

OleVariant GetOneGoodsType1UsedData(ServerContext& ctx, const QString& aShopID,
                                    const QString& aGoodsTypeID)
{
    // A null id becomes an empty one, because used() would read null as no filter and answer the
    // whole list instead of one sub-category.
    return used(ctx, StockReads::shop(T::GetOneGoodsType1UsedData, aShopID, 0), true,
                aGoodsTypeID.isNull() ? u""_s : aGoodsTypeID);
}

// After an item save: its sub-category is one the shop's reports show.
bool SetReportGoodsType1Use(ServerContext& ctx, const QString& aGoodsTypeID, const QString& aShopID,
                            QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        const QString shop = StockReads::shop(T::SetReportGoodsType1Use, aShopID, 1);
        const QString type = aGoodsTypeID.trimmed();
        if (shop.isEmpty() || type.isEmpty())
            throw EDatabaseError(u"门店或小类不能为空"_s);
        // The id is checked before anything is written, so no link row is made for an unknown
        // sub-category. The message repeats at most 20 characters of what was sent.
        if (!ctx.store.exec(u"SELECT 1 FROM T_GOODSTYPE1 WHERE F_ID = ?"_s, {type}).next())
            throw EDatabaseError(u"小类不存在: "_s + type.left(20));
        // A link row already there is switched on in place; the insert below runs only when the
        // update touched no row.
        if (ctx.store
                .exec(u"UPDATE T_ReportUseGoodsType1 SET F_IsReportView = 1 WHERE F_SHOPID = ? "
                      u"AND F_GOODSTYPE1 = ?"_s,
                      {shop, type})
                .numRowsAffected() > 0)
            return;
        // The new key is drawn inside the same transaction as the insert that uses it.
        ctx.store.exec(
            u"INSERT INTO T_ReportUseGoodsType1 (F_ID, F_SHOPID, F_GOODSTYPE1, "
            u"F_IsReportView) VALUES (?, ?, ?, 1)"_s,
            {IdCounter::shopKeyWithin(ctx.store, u"T_ReportUseGoodsType1"_s, shop), shop, type});
    });
}

} // namespace goods_type1_rule

void registerGoodsType1Rule(RpcDispatcher& d)
{
    using namespace goods_type1_rule;
    // GetAll is served with the start-up caches (MasterDataRule).
    ServerClass(d)
        .method(T::GetAllSale, &GetAllSale)
        .method(T::GetAllStock, &GetAllStock)
        .method(T::Save, &Save)
        .method(T::GetReportUseType1Data, &GetReportUseType1Data)
        .method(T::SaveReportUseType1Data, &SaveReportUseType1Data)
        .method(T::GetGoodsType1UsedData, &GetGoodsType1UsedData)
        .method(T::GetOneGoodsType1UsedData, &GetOneGoodsType1UsedData)
        .method(T::SetReportGoodsType1Use, &SetReportGoodsType1Use);
}
