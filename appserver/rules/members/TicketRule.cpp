#include "BillStore.h"
#include "MasterDataRule.h"
#include "MemberReads.h"
#include "Rules.h"
#include "ServerTables.h"
#include "TicketCondition.h"

#include "core/ServerContext.h"
#include "methods/TicketRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The reads of the coupons, the ticket-type goods and the online e-coupons
// (docs/server/checkout.md); the saves are in TicketSaveRule.cpp.
namespace ticket_rule {
namespace {

using T = CatalogueFieldType;

QString marks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << u"?"_s;
    return m.join(u", "_s);
}

// Every row of the query, its first aColumns values.
QList<QVariantList> ticketRows(QSqlQuery& q, qsizetype aColumns)
{
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (qsizetype i = 0; i < aColumns; ++i)
            row << q.value(int(i));
        rows << row;
    }
    return rows;
}

// Coupons in the layout of the shared coupon dataset, chosen by a fixed condition.
OleVariant tickets(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds,
                   const QString& aDataSet = u"cdsTicket"_s)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, aDataSet);
    return layoutPacket(ctx.store.database(), layout, aWhere, aBinds, u"F_ID"_s);
}

QVariantList period(const QString& aStart, const QString& aEnd)
{
    return {BillStore::dateBound(aStart, false), BillStore::dateBound(aEnd, true)};
}

OleVariant GetByID(ServerContext& ctx, const QString& aFID)
{
    return tickets(ctx, u"F_ID = ?"_s, {aFID});
}

// The coupon typed or scanned in the newer checkout's coupon dialog, by its number or its
// printed code, with its type's name, kind, use and shop (the coupon belongs to its type's
// shop). Only coupons of the kinds the dialog takes: for the whole bill cash and whole-bill
// discount coupons, for one item cash and single-item discount coupons; only an unused one
// when pvNotUsed (a coupon already on the bill is found again with it off).
OleVariant GetVByID(ServerContext& ctx, const QString& pvID, bool pvNotUsed, bool pvIsReceive)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_SNID"_s, .size = 20},
        {.name = u"F_NAME"_s, .size = 20},
        {.name = u"F_MONEY"_s, .type = CatalogueFieldType::Decimal, .precision = 15, .scale = 2},
        {.name = u"F_FACTORTYPE"_s, .type = CatalogueFieldType::SmallInt},
        {.name = u"F_CONSUMETYPE"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_TYPE"_s, .size = 10},
        {.name = u"F_SHOPID"_s, .size = 50},
        {.name = u"F_STATE"_s, .type = CatalogueFieldType::Integer},
    };
    QString sql = u"SELECT t.F_ID, t.F_SNID, tt.F_NAME, t.F_MONEY, tt.F_FACTORTYPE, "
                  u"tt.F_CONSUMETYPE, t.F_TYPE, tt.F_ShopID, t.F_STATE FROM T_TICKET t "
                  u"JOIN T_TICKETTYPE tt ON tt.F_ID = t.F_TYPE "
                  u"WHERE (t.F_ID = ? OR t.F_SNID = ?) AND tt.F_FACTORTYPE IN (0, ?)"_s;
    if (pvNotUsed)
        sql += u" AND t.F_STATE = 0"_s;
    sql += u" ORDER BY t.F_ID"_s;
    QSqlQuery q = ctx.store.exec(sql, {pvID, pvID, pvIsReceive ? 1 : 2});
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < int(std::size(fields)); ++i)
            row << q.value(i);
        rows << row;
    }
    QList<const CatalogueField*> pointers;
    for (const CatalogueField& f : fields)
        pointers << &f;
    return OleVariant(packetOf(ctx.store.driver(), pointers, rows));
}

// Whether a coupon of that number exists: its printed number, or its key for the coupons
// whose key is the number the cashier types.
bool CheckIDByID(ServerContext& ctx, const QString& aId)
{
    QSqlQuery q = ctx.store.exec(
        u"SELECT 1 FROM T_TICKET WHERE F_ID = ? OR (F_SNID = ? AND F_SNID <> '')"_s, {aId, aId});
    return q.next();
}

// False while a coupon of that code sits on a bill not checked out yet.
bool CheckReceiveIDBySNID(ServerContext& ctx, const QString& aid)
{
    QSqlQuery q =
        ctx.store.exec(u"SELECT 1 FROM T_TICKET t JOIN T_RECEIVE r ON r.F_ID = t.F_RECEIVEID "
                       u"WHERE t.F_SNID = ? AND (r.F_CHECKOUTID IS NULL OR r.F_CHECKOUTID = '')"_s,
                       {aid});
    return !q.next();
}

// This store numbers coupons by their own id only, so the automatic id is that id. The
// checkout names a coupon by the code the cashier typed, which may be its printed code: a key
// that is no coupon's id finds the first coupon of that printed code, so that the coupon the
// bill was paid with is the one the checkout spends. The row comes in the layout of the
// tickets in use on a bill, which it joins.
OleVariant GetByAutoId(ServerContext& ctx, const QString& aAutoId)
{
    const OleVariant byId = tickets(ctx, u"F_ID = ?"_s, {aAutoId}, u"cdsTicketEdit"_s);
    if (byId.packet() && byId.packet()->recordCount() > 0)
        return byId;
    return tickets(ctx,
                   u"F_ID = (SELECT MIN(F_ID) FROM T_TICKET WHERE F_SNID = ? AND F_SNID <> '')"_s,
                   {aAutoId}, u"cdsTicketEdit"_s);
}

// The coupons of the member whose card number, name or phone is the value, and the coupons
// issued to that name or phone without a member.
OleVariant GetByNameCradIDPhone(ServerContext& ctx, const QString& aValue)
{
    return tickets(ctx,
                   u"F_CLIENTID IN (SELECT F_ID FROM T_CLIENT WHERE F_ID = ? OR F_NAME = ? OR "
                   u"F_MOVETEL = ?) OR F_CLIENTID = ? OR F_NAME = ? OR F_PHONE = ?"_s,
                   {aValue, aValue, aValue, aValue, aValue, aValue});
}

OleVariant GetByCheckOutId(ServerContext& ctx, const QString& aCheckOutId)
{
    return tickets(ctx, u"F_CHECKOUTID = ?"_s, {aCheckOutId});
}

OleVariant GetByCheckOutIdLocal(ServerContext& ctx, const QString& aCheckOutID)
{
    return GetByCheckOutId(ctx, aCheckOutID);
}

// The gift-coupon window's search: its condition parsed and its values bound.
OleVariant GetByCondition(ServerContext& ctx, const QString& aCondition)
{
    const QList<TicketConditionClause> clauses = parseTicketCondition(aCondition);
    QVariantList binds;
    for (const TicketConditionClause& c : clauses)
        if (!c.column.isEmpty())
            binds << c.value;
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsTicket"_s);
    QStringList columns;
    for (const CatalogueField* f : layout.dataFields())
        columns << u"t."_s + f->name;
    QSqlQuery q = ctx.store.exec(u"SELECT %1 FROM T_TICKET t WHERE 1 = 1%2 ORDER BY t.F_ID"_s.arg(
                                     columns.join(u", "_s), ticketConditionSql(clauses)),
                                 binds);
    const QList<QVariantList> rows = ticketRows(q, columns.size());
    return OleVariant(packetOf(ctx.store.driver(), layout.dataFields(), rows));
}

OleVariant GetByType(ServerContext& ctx, const QString& aType)
{
    return tickets(ctx, u"F_TYPE = ?"_s, {aType});
}

// The tickets put on an open bill, in the layout the cashier's ticket entry holds.
OleVariant GetByReceiveID(ServerContext& ctx, const QString& aReceiveID)
{
    return tickets(ctx, u"F_RECEIVEID = ?"_s, {aReceiveID}, u"cdsTicketEdit"_s);
}

// The coupon browser's rows: a bill's coupon (which carries the package issue, the online
// mark, the bill and the issued value) with its type's name and kind, the type's id again,
// the percentage of a discount coupon and the recharge promotion that issued it.
OleVariant browsedTickets(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds)
{
    static const CatalogueField extra[] = {
        {.name = u"F_TYPENAME"_s, .size = 20},
        {.name = u"F_FACTORTYPE"_s, .type = CatalogueFieldType::SmallInt},
        {.name = u"F_TYPEID"_s, .size = 10},
        {.name = u"F_REBATE"_s, .type = CatalogueFieldType::Decimal, .precision = 15, .scale = 2},
        {.name = u"F_ClientPromotionID"_s, .size = 50},
    };
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsTicketEdit"_s);
    QList<const CatalogueField*> fields;
    QStringList columns;
    for (const CatalogueField* f : layout.dataFields()) {
        fields << f;
        columns << u"t."_s + f->name;
    }
    for (const CatalogueField& f : extra)
        fields << &f;
    columns << u"y.F_NAME"_s << u"y.F_FACTORTYPE"_s << u"t.F_TYPE"_s
            << u"CASE WHEN y.F_FACTORTYPE IN (1, 2) THEN t.F_MONEY END"_s
            << u"t.F_CLIENTPROMOTIONID"_s;
    QSqlQuery q = ctx.store.exec(
        u"SELECT %1 FROM T_TICKET t LEFT JOIN T_TICKETTYPE y ON "
        u"y.F_ID = t.F_TYPE WHERE %2 ORDER BY t.F_ID"_s.arg(columns.join(u", "_s), aWhere),
        aBinds);
    const QList<QVariantList> rows = ticketRows(q, columns.size());
    return OleVariant(packetOf(ctx.store.driver(), fields, rows));
}

// The coupon list: issued in the shop in the period, or used there (aIsUse), or either.
OleVariant GetByBetweenDate(ServerContext& ctx, const QString& aShopId, const QString& aStartData,
                            const QString& aEndData, bool aIsSend, bool aIsUse)
{
    QVariantList binds;
    QStringList sides;
    if (aIsSend || !aIsUse) {
        QString sent = u"t.F_SENDDATE >= ? AND t.F_SENDDATE <= ?"_s;
        binds << period(aStartData, aEndData);
        sent += u" AND "_s + MemberReads::shops(TTicketRule::GetByBetweenDate, u"t.F_SENDSHOPID"_s,
                                                aShopId, binds);
        sides << u"("_s + sent + u")"_s;
    }
    if (aIsUse) {
        QString used = u"t.F_CHECKOUTTIME >= ? AND t.F_CHECKOUTTIME <= ?"_s;
        binds << period(aStartData, aEndData);
        used += u" AND "_s + MemberReads::shops(TTicketRule::GetByBetweenDate,
                                                u"t.F_CHECKOUTSHOPID"_s, aShopId, binds);
        sides << u"("_s + used + u")"_s;
    }
    return browsedTickets(ctx, sides.join(u" OR "_s), binds);
}

// "消费券使用明细": each coupon used at a checkout of the shops in the period, with its type's
// name, the item it went to (none for a coupon of the whole bill), the checkout's time, shop
// and operator.
OleVariant GetCheckoutTicketDetail(ServerContext& ctx, const QString& aStartDate,
                                   const QString& aEndDate, const QString& aShopId)
{
    static const CatalogueField fields[] = {
        queryText("F_ID", 20),
        queryText("F_SNID", 20),
        queryText("F_SENDSHOPID", 10),
        queryTyped("F_MONEY", T::Decimal, 15, 2),
        queryTyped("F_OLDMONEY", T::Decimal, 15, 2),
        queryText("F_CHECKOUTID", 20),
        queryText("T_TYPEID", 10),
        queryText("T_TYPENAME", 20),
        queryTyped("F_DATETIME", T::DateTime),
        queryText("F_SHOPID", 10),
        queryText("F_USERID", 20),
        queryText("F_GOODSID", 30),
        queryText("F_GOODSNAME", 100),
        queryTyped("F_IsECoupon", T::Integer),
        queryTyped("F_BUYERPAYMONEY", T::Decimal, 9, 2),
    };
    QVariantList binds = period(aStartDate, aEndDate);
    const QString shops = MemberReads::shops(TTicketRule::GetCheckoutTicketDetail,
                                             u"t.F_CHECKOUTSHOPID"_s, aShopId, binds);
    // The names by sub-selects: a type or item row kept twice never doubles a coupon.
    return queryPacket(
        ctx.store, fields,
        u"SELECT t.F_ID, t.F_SNID, t.F_SENDSHOPID, t.F_MONEY, t.F_OLDMONEY, t.F_CHECKOUTID, "
        u"t.F_TYPE, (SELECT y.F_NAME FROM T_TICKETTYPE y WHERE y.F_ID = t.F_TYPE LIMIT 1), "
        u"t.F_CHECKOUTTIME, t.F_CHECKOUTSHOPID, t.F_CHECKOUTUSER, c.F_GOODSID, "
        u"(SELECT g.F_NAME FROM T_GOODS g WHERE g.F_ID = c.F_GOODSID LIMIT 1), "
        u"COALESCE(t.F_IsECoupon, 0), COALESCE(t.F_BUYERPAYMONEY, 0) "
        u"FROM T_TICKET t LEFT JOIN T_CONSUME c ON c.F_ID = t.F_ConsumeID "
        u"WHERE t.F_CHECKOUTID IS NOT NULL AND t.F_CHECKOUTID <> '' AND t.F_CHECKOUTTIME >= ? "
        u"AND t.F_CHECKOUTTIME <= ? AND "_s +
            shops + u" ORDER BY t.F_CHECKOUTTIME, t.F_ID"_s,
        binds);
}

// Whether the member promotion issued coupons in the shop between the bounds.
bool CheckSameDayIsHaveClientPromotion(ServerContext& ctx, const QString& aShopID,
                                       const QString& aClientPromotionID, const QString& aStartDate,
                                       const QString& aEndDate)
{
    QSqlQuery q =
        ctx.store.exec(u"SELECT 1 FROM T_TICKET WHERE F_CLIENTPROMOTIONID = ? AND "
                       u"F_SENDSHOPID = ? AND F_SENDDATE >= ? AND F_SENDDATE <= ?"_s,
                       QVariantList{aClientPromotionID, aShopID} + period(aStartDate, aEndDate));
    return q.next();
}

OleVariant ticketTypeGoods(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds)
{
    return OleVariant(selectedPacket(
        ctx.store.database(), u"T_TicketTypeGoods"_s, serverTableFields(u"T_TicketTypeGoods"_s),
        aWhere, aBinds, u"F_TicketTypeID, F_GOODSID"_s));
}

OleVariant GetTicketTypeGoodsByTicketID(ServerContext& ctx, const QString& aTicketTypeID)
{
    return ticketTypeGoods(ctx, u"F_TicketTypeID = ?"_s, {aTicketTypeID});
}

// A shop's goods of the ticket types, and those kept for every shop.
OleVariant GetTicketTypeGoodsAll(ServerContext& ctx, const QString& aShopID)
{
    return ticketTypeGoods(ctx, u"F_SHOPID = ? OR F_SHOPID IS NULL OR F_SHOPID = ''"_s,
                           {readShop(TTicketRule::GetTicketTypeGoodsAll, aShopID)});
}

// The goods of the ticket types of every shop.
OleVariant GetAllTicketTypeGoods(ServerContext& ctx)
{
    return ticketTypeGoods(ctx, {}, {});
}

OleVariant GetByBetweenDateAndPackage(ServerContext& ctx, const QString& aShopId,
                                      const QString& aStartData, const QString& aEndData)
{
    QVariantList binds = period(aStartData, aEndData);
    const QString shops = MemberReads::shops(TTicketRule::GetByBetweenDateAndPackage,
                                             u"F_SENDSHOPID"_s, aShopId, binds);
    return tickets(ctx,
                   u"F_PackageTicketIssuingID IS NOT NULL AND F_PackageTicketIssuingID <> '' "
                   u"AND F_SENDDATE >= ? AND F_SENDDATE <= ? AND "_s +
                       shops,
                   binds, u"cdsTicketEdit"_s);
}

// An issued package ticket goes back only while none of its coupons was used.
bool CheckCanNotBackPackage(ServerContext& ctx, const QString& aPackageTicketIssuingID)
{
    QSqlQuery q = ctx.store.exec(
        u"SELECT 1 FROM T_TICKET WHERE F_PackageTicketIssuingID = ? AND (F_STATE <> 0 OR "
        u"(F_CHECKOUTID IS NOT NULL AND F_CHECKOUTID <> ''))"_s,
        {aPackageTicketIssuingID});
    return q.next();
}

// The coupons used at checkout by the shops in the period, with the checkout's user, for
// the worker sales report; an empty user means every user.
OleVariant checkoutTicketDetail(ServerContext& ctx, const RpcMethodInfo& aMethod,
                                const QString& aStartDate, const QString& aEndDate,
                                const QString& aShopID, const QString& aUserID)
{
    QVariantList binds = period(aStartDate, aEndDate);
    QString where = u"F_CHECKOUTID IS NOT NULL AND F_CHECKOUTID <> '' AND F_CHECKOUTTIME >= ? "
                    u"AND F_CHECKOUTTIME <= ? AND "_s +
                    MemberReads::shops(aMethod, u"F_CHECKOUTSHOPID"_s, aShopID, binds);
    if (!aUserID.isEmpty()) {
        where += u" AND F_CHECKOUTUSER = ?"_s;
        binds << aUserID;
    }
    return tickets(ctx, where, binds);
}

OleVariant GetCheckoutTicketDetailReport(ServerContext& ctx, const QString& aStartDate,
                                         const QString& aEndDate, const QString& aShopID,
                                         const QString& aUserID)
{
    return checkoutTicketDetail(ctx, TTicketRule::GetCheckoutTicketDetailReport, aStartDate,
                                aEndDate, aShopID, aUserID);
}

OleVariant GetCheckoutTicketDetailReportV2(ServerContext& ctx, const QString& aStartDate,
                                           const QString& aEndDate, const QString& aShopID,
                                           const QString& aUserID)
{
    return checkoutTicketDetail(ctx, TTicketRule::GetCheckoutTicketDetailReportV2, aStartDate,
                                aEndDate, aShopID, aUserID);
}

// A ticket not yet used in a checkout counts as the member's.
OleVariant GetClientTicketByClientId(ServerContext& ctx, const QString& aClientID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_CLIENTID"_s, .size = 20},
        {.name = u"F_TYPEID"_s, .size = 10},
        {.name = u"F_TYPENAME"_s, .size = 20},
        {.name = u"F_SUMAMOUNT"_s, .type = CatalogueFieldType::Integer},
    };
    QSqlQuery q = ctx.store.exec(
        u"SELECT t.F_CLIENTID, t.F_TYPE, MAX(y.F_NAME), COUNT(*) FROM T_TICKET t "
        "LEFT JOIN T_TICKETTYPE y ON y.F_ID = t.F_TYPE WHERE t.F_CLIENTID = ? AND "
        "(t.F_CHECKOUTID IS NULL OR t.F_CHECKOUTID = '') GROUP BY t.F_CLIENTID, t.F_TYPE "
        "ORDER BY t.F_TYPE"_s,
        {aClientID});
    QList<QVariantList> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1), q.value(2), q.value(3).toInt()});
    return OleVariant(
        packetOf(ctx.store.driver(), {&fields[0], &fields[1], &fields[2], &fields[3]}, rows));
}

// The member's package tickets still to use: per issued package and ticket type, the type's
// name, how many coupons are left and until when.
OleVariant GetLocalClientPackageTicket(ServerContext& ctx, const QString& aClientId)
{
    static const CatalogueField fields[] = {
        {.name = u"F_PackageTicketIssuingID"_s, .size = 20},
        {.name = u"F_TYPE"_s, .size = 10},
        {.name = u"F_TYPENAME"_s, .size = 20},
        {.name = u"F_AMOUNT"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_ENDDATE"_s, .type = CatalogueFieldType::DateTime},
    };
    QSqlQuery q = ctx.store.exec(
        u"SELECT t.F_PackageTicketIssuingID, t.F_TYPE, MAX(y.F_NAME), COUNT(*), MAX(t.F_ENDDATE) "
        u"FROM T_TICKET t LEFT JOIN T_TICKETTYPE y ON y.F_ID = t.F_TYPE WHERE t.F_CLIENTID = ? "
        u"AND t.F_PackageTicketIssuingID IS NOT NULL AND t.F_PackageTicketIssuingID <> '' AND "
        u"t.F_STATE = 0 AND (t.F_CHECKOUTID IS NULL OR t.F_CHECKOUTID = '') "
        u"GROUP BY t.F_PackageTicketIssuingID, t.F_TYPE "
        u"ORDER BY t.F_PackageTicketIssuingID, t.F_TYPE"_s,
        {aClientId});
    QList<QVariantList> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1), q.value(2), q.value(3).toInt(), q.value(4)});
    return OleVariant(packetOf(ctx.store.driver(),
                               {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4]}, rows));
}

OleVariant GetByBetweenDateForClient(ServerContext& ctx, const QString& aClientID,
                                     const QString& aStartData, const QString& aEndData)
{
    return tickets(ctx, u"F_CLIENTID = ? AND F_SENDDATE >= ? AND F_SENDDATE <= ?"_s,
                   QVariantList{aClientID} + period(aStartData, aEndData));
}

OleVariant eCoupons(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds)
{
    return OleVariant(selectedPacket(ctx.store.database(), u"T_ONLINEECoupon"_s,
                                                   serverTableFields(u"T_ONLINEECoupon"_s), aWhere,
                                                   aBinds, u"F_ID"_s));
}

OleVariant GetOnlineECouponByCode(ServerContext& ctx, const QString& pvCode)
{
    return eCoupons(ctx, u"ticketCode = ?"_s, {pvCode});
}

// The codes come as a list of quoted literals; each is bound.
OleVariant GetOnlineECouponByCodes(ServerContext& ctx, const QString& pvCodes)
{
    const QStringList codes = parseInList(pvCodes, u"券号"_s);
    if (codes.isEmpty())
        return eCoupons(ctx, u"1 = 2"_s, {});
    QVariantList binds;
    for (const QString& c : codes)
        binds << c;
    return eCoupons(ctx, u"ticketCode IN (%1)"_s.arg(marks(codes.size())), binds);
}

} // namespace
} // namespace ticket_rule

void registerTicketRule(RpcDispatcher& d)
{
    using namespace ticket_rule;
    ServerClass(d)
        .notSupported(TTicketRule::GetAll)
        .method(TTicketRule::GetByID, &GetByID)
        .method(TTicketRule::GetVByID, &GetVByID)
        .method(TTicketRule::CheckIDByID, &CheckIDByID)
        .method(TTicketRule::CheckReceiveIDBySNID, &CheckReceiveIDBySNID)
        .method(TTicketRule::GetByAutoId, &GetByAutoId)
        .method(TTicketRule::GetByNameCradIDPhone, &GetByNameCradIDPhone)
        .method(TTicketRule::GetByCheckOutId, &GetByCheckOutId)
        .method(TTicketRule::GetByCheckOutIdLocal, &GetByCheckOutIdLocal)
        .method(TTicketRule::GetByCondition, &GetByCondition)
        .method(TTicketRule::GetByType, &GetByType)
        .method(TTicketRule::GetByReceiveID, &GetByReceiveID)
        .method(TTicketRule::GetByBetweenDate, &GetByBetweenDate)
        .notSupported(TTicketRule::SaveToLoaclData)
        .notSupported(TTicketRule::GetTicketInfo)
        .notSupported(TTicketRule::GetTicketTotalInfo)
        .method(TTicketRule::GetCheckoutTicketDetail, &GetCheckoutTicketDetail)
        .notSupported(TTicketRule::GetCheckoutTicketReport)
        .notSupported(TTicketRule::GetCheckoutTicketStyleReport)
        .notSupported(TTicketRule::GetCheckoutTicketReportTotal)
        .notSupported(TTicketRule::GetCheckoutTicketStyleReportTotal)
        .method(TTicketRule::CheckSameDayIsHaveClientPromotion, &CheckSameDayIsHaveClientPromotion)
        .method(TTicketRule::GetTicketTypeGoodsByTicketID, &GetTicketTypeGoodsByTicketID)
        .method(TTicketRule::GetTicketTypeGoodsAll, &GetTicketTypeGoodsAll)
        .method(TTicketRule::GetByBetweenDateAndPackage, &GetByBetweenDateAndPackage)
        .method(TTicketRule::CheckCanNotBackPackage, &CheckCanNotBackPackage)
        .method(TTicketRule::GetCheckoutTicketDetailReport, &GetCheckoutTicketDetailReport)
        .method(TTicketRule::GetCheckoutTicketDetailReportV2, &GetCheckoutTicketDetailReportV2)
        .method(TTicketRule::GetAllTicketTypeGoods, &GetAllTicketTypeGoods)
        .method(TTicketRule::GetClientTicketByClientId, &GetClientTicketByClientId)
        .notSupported(TTicketRule::GetClientPackageTicket)
        .notSupported(TTicketRule::GetRemoteClientPackageTicket)
        .method(TTicketRule::GetLocalClientPackageTicket, &GetLocalClientPackageTicket)
        .method(TTicketRule::GetByBetweenDateForClient, &GetByBetweenDateForClient)
        .method(TTicketRule::GetOnlineECouponByCode, &GetOnlineECouponByCode)
        .method(TTicketRule::GetOnlineECouponByCodes, &GetOnlineECouponByCodes);
    registerTicketSaveRule(d);
}
