#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CheckOutRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace check_out_rule {
namespace {

// The time of the shop's latest checkout; zero (long ago) when it has none, so
// that a shop without one never makes a station's clock look wrong.
TDateTime GetLastCheckOutDateTime(ServerContext& ctx, const QString& aShopID)
{
    QSqlQuery q =
        ctx.store.exec(u"SELECT MAX(F_DATETIME) FROM T_CHECKOUT WHERE F_SHOPID = ?"_s, {aShopID});
    if (!q.next() || q.value(0).isNull())
        return TDateTime();
    return storeRead(ctx.store.driver(), q.value(0), CatalogueFieldType::DateTime).toDateTime();
}

// The hand-tag checkouts of the window: receives with a tag whose checkout lies in it. A tag
// checked out twice counts twice, as the board counts checkouts.
int GetCheckoutSHandbrandCount(ServerContext& ctx, const QString& aStartDate,
                               const QString& aEndDate, const QString& aShopID)
{
    QSqlQuery q = ctx.store.exec(
        u"SELECT COUNT(*) FROM T_RECEIVE r JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID "
        u"WHERE r.F_SHOPID = ? AND r.F_HANDBRANDID IS NOT NULL AND r.F_HANDBRANDID <> '' "
        u"AND k.F_DATETIME >= ? AND k.F_DATETIME <= ?"_s,
        {aShopID, BillStore::dateBound(aStartDate, false), BillStore::dateBound(aEndDate, true)});
    return q.next() ? q.value(0).toInt() : 0;
}

// One checkout by its id, as the operation log reads it before a change;
// an unknown id answers the empty packet of the layout.
OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsCheckOut"_s);
    return OleVariant(packetOf(
        LayoutQuery::select(ctx.store.database(), layout, u"F_ID = ?"_s, {aID}, u"F_ID"_s)));
}

// This server is the station's local store too: the reprint reads the same row.
OleVariant GetLocalById(ServerContext& ctx, const QString& aID)
{
    return GetByID(ctx, aID);
}

// The payment lines of one checkout (type and amount of each), for the reprinted receipt.
OleVariant GetLocalCheckoutPaymentByCheckoutId(ServerContext& ctx, const QString& aCheckoutId)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsCheckoutPayment"_s);
    return OleVariant(packetOf(LayoutQuery::select(
        ctx.store.database(), layout, u"F_CHECKOUTID = ?"_s, {aCheckoutId}, u"F_ID"_s)));
}

// The shop's hand tags checked out since the start, oldest first, for the fast-bill desk's
// list of tags that left: the tag's number, the checkout and its time. A tag checked out
// twice is listed twice; the caller keeps the first.
OleVariant GetCheckoutHandBrands(ServerContext& ctx, const QString& aStartTime,
                                 const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_SHOWID"_s, .size = 10},
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_DATETIME"_s, .type = CatalogueFieldType::DateTime},
    };
    QSqlQuery q = ctx.store.exec(
        u"SELECT COALESCE(h.F_SHOWID, r.F_HANDBRANDID), k.F_ID, k.F_DATETIME FROM T_RECEIVE r "
        u"JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID "
        u"LEFT JOIN T_HANDBRAND h ON h.F_ID = r.F_HANDBRANDID "
        u"WHERE r.F_SHOPID = ? AND r.F_HANDBRANDID IS NOT NULL AND r.F_HANDBRANDID <> '' "
        u"AND k.F_DATETIME >= ? ORDER BY k.F_DATETIME, k.F_ID, r.F_ID"_s,
        {aShopID, BillStore::dateBound(aStartTime, false)});
    QList<QVariantList> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1), q.value(2)});
    return OleVariant(packetOf(ctx.store.driver(), {&fields[0], &fields[1], &fields[2]}, rows));
}

} // namespace
} // namespace check_out_rule

void registerCheckOutRule(RpcDispatcher& d)
{
    using namespace check_out_rule;
    ServerClass(d)
        .method(TCheckOutRule::GetByID, &GetByID)
        .notSupported(TCheckOutRule::GetVIPCardByDate)
        .notSupported(TCheckOutRule::GetByDate)
        .notSupported(TCheckOutRule::GetByDateID)
        .notSupported(TCheckOutRule::GetByBetweenDateType)
        .notSupported(TCheckOutRule::SaveByAllDelta)
        .notSupported(TCheckOutRule::SaveByAllDeltaLocal)
        .notSupported(TCheckOutRule::DeleteByID)
        .notSupported(TCheckOutRule::GetGroupByEffect)
        .notSupported(TCheckOutRule::GetConsumeByPart)
        .notSupported(TCheckOutRule::GetGroupByPart)
        .notSupported(TCheckOutRule::GetGroupByShopIDByDate)
        .notSupported(TCheckOutRule::GetGroupPresentByShopIDByDate)
        .notSupported(TCheckOutRule::GetCheckOutInfo)
        .notSupported(TCheckOutRule::GetCheckOutTotalInfo)
        .notSupported(TCheckOutRule::GetCheckOutPaymentInfo)
        .notSupported(TCheckOutRule::GetCheckOutPaymentTotalInfo)
        .notSupported(TCheckOutRule::GetCheckOutByDate)
        .notSupported(TCheckOutRule::UpEffectByCheckOutID)
        .notSupported(TCheckOutRule::GetCheckOutByDateForShow)
        .notSupported(TCheckOutRule::CheckHandWorkId)
        .notSupported(TCheckOutRule::SaveByClientDelta)
        .notSupported(TCheckOutRule::LoadServerReceiveData)
        .notSupported(TCheckOutRule::LoadLocalReceiveData)
        .notSupported(TCheckOutRule::SaveLocalReceiveData)
        .notSupported(TCheckOutRule::SaveLocalBusinessData)
        .notSupported(TCheckOutRule::DelDataByLocalByTableByID)
        .notSupported(TCheckOutRule::GetDataForUpLoadByServerByTable)
        .notSupported(TCheckOutRule::SeverIsMiddleWare)
        .notSupported(TCheckOutRule::DelLocalDataByReceiveID)
        .notSupported(TCheckOutRule::GetCheckOutPaymentInfoByPackage)
        .notSupported(TCheckOutRule::GetCheckOutPaymentTotalInfoByPackage)
        .notSupported(TCheckOutRule::UpDateCheckOutType)
        .method(TCheckOutRule::GetLastCheckOutDateTime, &GetLastCheckOutDateTime)
        .notSupported(TCheckOutRule::IsHavePriorCheckOut)
        .notSupported(TCheckOutRule::GetVCheckOutByTimeAndAutoID)
        .notSupported(TCheckOutRule::GetExceptCheckOutCountCount)
        .notSupported(TCheckOutRule::GetMoneyByPart)
        .notSupported(TCheckOutRule::GetCardSaleByPart)
        .notSupported(TCheckOutRule::GetOneDayImprestData)
        .notSupported(TCheckOutRule::SaveImprestDelta)
        .notSupported(TCheckOutRule::CheckWeiXinPayWord)
        .notSupported(TCheckOutRule::SaveWeiXinPayToLoaclData)
        .notSupported(TCheckOutRule::CreateLocalBillLog)
        .notSupported(TCheckOutRule::GetDeleteCheckoutCount)
        .notSupported(TCheckOutRule::GetReCheckoutCount)
        .method(TCheckOutRule::GetCheckoutSHandbrandCount, &GetCheckoutSHandbrandCount)
        .method(TCheckOutRule::GetCheckoutHandBrands, &GetCheckoutHandBrands)
        .notSupported(TCheckOutRule::GetCheckoutByTimeCount)
        .method(TCheckOutRule::GetLocalById, &GetLocalById)
        .method(TCheckOutRule::GetLocalCheckoutPaymentByCheckoutId,
                &GetLocalCheckoutPaymentByCheckoutId);
}
