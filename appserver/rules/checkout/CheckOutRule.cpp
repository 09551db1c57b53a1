#include "BillMarks.h"
#include "BillStore.h"
#include "DayLockRule.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CheckOutRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/ShopArgument.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QRegularExpression>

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
    return OleVariant(selectedPacket(ctx.store.database(), layout, u"F_ID = ?"_s, {aID}, u"F_ID"_s));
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
    return OleVariant(selectedPacket(
        ctx.store.database(), layout, u"F_CHECKOUTID = ?"_s, {aCheckoutId}, u"F_ID"_s));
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

// The guest's evaluation of a stored checkout; an unknown checkout is an error.
void UpEffectByCheckOutID(ServerContext& ctx, const QString& aCheckOutID, const QString& aEffect)
{
    RuleTransaction::run(ctx.store, [&] {
        QSqlQuery q = ctx.store.exec(u"UPDATE T_CHECKOUT SET F_EFFECT = ? WHERE F_ID = ?"_s,
                                     {aEffect.left(20), aCheckOutID});
        if (q.numRowsAffected() != 1)
            throw EDatabaseError(u"结帐单[%1]不存在"_s.arg(aCheckOutID));
    });
}

// The payment type shown for a stored checkout; its payment lines stay as they were.
bool UpDateCheckOutType(ServerContext& ctx, const QString& aCheckOutID,
                        const QString& aCheckoutType)
{
    // Stored value and on-account money moved with the type: neither side may be one of them.
    const auto moneyType = [](const QString& t) {
        return t.contains(u"储值卡"_s) || t.trimmed() == u"挂账"_s;
    };
    if (aCheckoutType.trimmed().isEmpty() || moneyType(aCheckoutType))
        return false;
    return RuleTransaction::attempt(ctx.store, u"TCheckOutRule.UpDateCheckOutType"_s, [&] {
        // A closed day's books stay as they were closed.
        DayLocks::requireCheckoutOpen(ctx.store, aCheckOutID);
        QSqlQuery was =
            ctx.store.exec(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, {aCheckOutID});
        if (!was.next())
            throw EDatabaseError(u"结帐单[%1]不存在"_s.arg(aCheckOutID));
        if (moneyType(was.value(0).toString()))
            throw EDatabaseError(u"此类型不能修改！"_s);
        was.finish();
        QSqlQuery q = ctx.store.exec(u"UPDATE T_CHECKOUT SET F_TYPE = ? WHERE F_ID = ?"_s,
                                     {aCheckoutType.left(200), aCheckOutID});
        if (q.numRowsAffected() != 1)
            throw EDatabaseError(u"结帐单[%1]不存在"_s.arg(aCheckOutID));
    });
}

// A changed ("改单") or deleted ("删单") checkout in the bill log.
bool CreateLocalBillLog(ServerContext& ctx, const QString& aCheckOutID, const QString& aReceiveIDs,
                        const QString& aShopId, const QString& aChangeInfo)
{
    const QString shop = readShop(TCheckOutRule::CreateLocalBillLog, aShopId);
    if (aChangeInfo != u"改单"_s && aChangeInfo != u"删单"_s)
        return false;
    return RuleTransaction::attempt(ctx.store, u"TCheckOutRule.CreateLocalBillLog"_s, [&] {
        const qint64 n = IdCounter::reserveWithin(ctx.store, u"T_LOCALBILLLOG"_s, shop, 1);
        ctx.store.exec(u"INSERT INTO T_LOCALBILLLOG (F_ID, F_CHECKOUTID, F_RECEIVEIDS, F_SHOPID, "
                       u"F_CHANGEINFO, F_DATETIME) VALUES (?, ?, ?, ?, ?, ?)"_s,
                       {u"%1%2"_s.arg(shop).arg(qlonglong(n), 12, 10, QChar(u'0')).right(30),
                        aCheckOutID, aReceiveIDs.left(500), shop, aChangeInfo,
                        storeValue(ctx.store.driver(), OleVariant(Clock::now()),
                                   CatalogueFieldType::DateTime)});
    });
}

} // namespace
} // namespace check_out_rule

void registerCheckOutRule(RpcDispatcher& d)
{
    using namespace check_out_rule;
    ServerClass(d)
        .method(TCheckOutRule::GetByID, &GetByID)
        .notSupported(TCheckOutRule::GetByDate)
        .notSupported(TCheckOutRule::GetByBetweenDateType)
        .notSupported(TCheckOutRule::GetGroupByPart)
        .notSupported(TCheckOutRule::GetGroupPresentByShopIDByDate)
        .notSupported(TCheckOutRule::GetCheckOutInfo)
        .notSupported(TCheckOutRule::GetCheckOutTotalInfo)
        .notSupported(TCheckOutRule::GetCheckOutPaymentInfo)
        .notSupported(TCheckOutRule::GetCheckOutPaymentTotalInfo)
        .notSupported(TCheckOutRule::GetCheckOutByDate)
        .method(TCheckOutRule::UpEffectByCheckOutID, &UpEffectByCheckOutID)
        .notSupported(TCheckOutRule::SaveByClientDelta)
        .notSupported(TCheckOutRule::SaveLocalReceiveData)
        .notSupported(TCheckOutRule::DelLocalDataByReceiveID)
        .notSupported(TCheckOutRule::GetCheckOutPaymentInfoByPackage)
        .notSupported(TCheckOutRule::GetCheckOutPaymentTotalInfoByPackage)
        .method(TCheckOutRule::UpDateCheckOutType, &UpDateCheckOutType)
        .method(TCheckOutRule::GetLastCheckOutDateTime, &GetLastCheckOutDateTime)
        .notSupported(TCheckOutRule::IsHavePriorCheckOut)
        .notSupported(TCheckOutRule::CheckWeiXinPayWord)
        .notSupported(TCheckOutRule::SaveWeiXinPayToLoaclData)
        .method(TCheckOutRule::CreateLocalBillLog, &CreateLocalBillLog)
        .method(TCheckOutRule::GetCheckoutSHandbrandCount, &GetCheckoutSHandbrandCount)
        .method(TCheckOutRule::GetCheckoutHandBrands, &GetCheckoutHandBrands)
        .notSupported(TCheckOutRule::GetCheckoutByTimeCount)
        .method(TCheckOutRule::GetLocalById, &GetLocalById)
        .method(TCheckOutRule::GetLocalCheckoutPaymentByCheckoutId,
                &GetLocalCheckoutPaymentByCheckoutId);
    registerCheckOutReadRule(d);
    registerCheckOutSaveRule(d);
}
