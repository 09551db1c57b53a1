// Pay orders and WeChat identifications that the WeChat relay leaves on the server, and the
// WeChat recharge orders; the design of the open points is in docs/server/checkout.md.

#include "BackOfficeReads.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/PayOrderRuleMethods.h"
#include "methods/TradeNoRuleMethods.h"
#include "store/Store.h"

#include "DateTime.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace pay_order_rule {
namespace {

// Turns a time into the form the store's driver uses for DateTime columns, so that the comparisons
// with F_DateTime and F_ENDTIME below compare like with like.
QVariant payAt(ServerContext& ctx, const QDateTime& at)
{
    return storeValue(ctx.store.driver(), OleVariant(TDateTime::fromDateTime(at)),
                      CatalogueFieldType::DateTime);
}

// The newest open pay order made for the key, within aCheckTime minutes of now (no limit
// when it is 0 or less); a finished order (F_PayState 2) never answers again.
QString CheckHaveOrder(ServerContext& ctx, const QString& AOrderId, int aCheckTime)
{
    const QString key = AOrderId.trimmed();
    // A blank key stops here; otherwise it could match orders stored with an empty F_OrderID.
    if (key.isEmpty())
        return {};
    // Null needs its own test: in SQL, NULL <> 2 is not true, so an order with no state yet would
    // be missed.
    QString sql = u"SELECT F_ID FROM T_PAYORDER WHERE F_OrderID = ? AND "
                  u"(F_PayState IS NULL OR F_PayState <> 2)"_s;
    QVariantList binds{key};
    if (aCheckTime > 0) {
        sql += u" AND F_DateTime >= ?"_s;
        // With aCheckTime 5 this goes back 300 seconds, so at 12:00 orders from 11:55 on count.
        // The 60LL keeps the product in 64 bits for large values. The bind follows the key, as its
        // placeholder does.
        binds << payAt(ctx, Clock::currentDateTime().addSecs(-60LL * aCheckTime));
    }
    // Only the first row is read, so the order decides the answer; F_ID settles a tie between
    // orders of the same time.
    QSqlQuery q = ctx.store.exec(sql + u" ORDER BY F_DateTime DESC, F_ID DESC"_s, binds);
    return q.next() ? q.value(0).toString() : QString();
}

// Finished orders answer here too, unlike in CheckHaveOrder. An empty result means either that the
// order does not exist or that it names no member; the caller cannot tell which.
QString GetClientIDByPayOrderID(ServerContext& ctx, const QString& APayOrderId)
{
    QSqlQuery q = ctx.store.exec(u"SELECT F_ClientID FROM T_PAYORDER WHERE F_ID = ?"_s,
                                 {APayOrderId.trimmed()});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_PAYORDER"_s, aDelta, oErrorCount, oMessage);
}

OleVariant GetPayOrderDataByDate(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                 const QString& aShopID)
{
    QVariantList binds;
    const QString period = BackOffice::periodWhere(
        ctx.store, u"F_DateTime"_s, CatalogueFieldType::DateTime, aStart, aEnd, binds);
    // Must follow periodWhere: both add to the same binds, and the period's condition comes first
    // in the joined WHERE text.
    const QString shops =
        BackOffice::shopWhere(TPayOrderRule::GetPayOrderDataByDate, u"F_ShopID"_s, aShopID, binds);
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsPayOrder"_s, period + u" AND "_s + shops,
                                  binds, u"F_DateTime, F_ID"_s);
}

// Uses the same layout as GetPayOrderDataByDate, so a caller can treat a single order and a list
// alike.
OleVariant GetPayOrderDataByPayOrderId(ServerContext& ctx, const QString& APayOrderId)
{
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsPayOrder"_s, u"F_ID = ?"_s,
                                  {APayOrderId.trimmed()});
}

// The member of the newest identification made for the nonce string that has not expired.
QString GetClientIDByWeiXin(ServerContext& ctx, const QString& ANonceStr)
{
    const QString nonce = ANonceStr.trimmed();
    if (nonce.isEmpty())
        return {};
    // An identification without an end time does not expire, and one ending at this very moment
    // still counts. Expired rows are dropped before sorting, so an older one that is still valid
    // answers when the newest has run out.
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_CLIENTID FROM T_WEIXINCLIENT WHERE F_NONCESTR = ? AND "
        u"(F_ENDTIME IS NULL OR F_ENDTIME >= ?) ORDER BY F_DATETIME DESC, F_ID DESC"_s,
        {nonce, payAt(ctx, Clock::currentDateTime())});
    // If the chosen row has no member the answer is empty; older rows are not tried.
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

OleVariant GetClientDataByWeiXin(ServerContext& ctx, const QString& AShopID, const QString& AStart,
                                 const QString& AEnd)
{
    QVariantList binds;
    const QString period = BackOffice::periodWhere(
        ctx.store, u"F_DATETIME"_s, CatalogueFieldType::DateTime, AStart, AEnd, binds);
    // As in GetPayOrderDataByDate, the shop condition is built after the period so that the binds
    // keep the order of the placeholders.
    const QString shops =
        BackOffice::shopWhere(TPayOrderRule::GetClientDataByWeiXin, u"F_SHOPID"_s, AShopID, binds);
    return BackOffice::tableRows(ctx, u"T_WEIXINCLIENT"_s, period + u" AND "_s + shops, binds,
                                 u"F_DATETIME, F_ID"_s);
}

// Filters by maketime alone and takes no shop argument, so the rows are not narrowed to one shop.
OleVariant GetTradeNoData(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate)
{
    QVariantList binds;
    const QString period = BackOffice::periodWhere(
        ctx.store, u"maketime"_s, CatalogueFieldType::DateTime, aStartDate, aEndDate, binds);
    return BackOffice::tableRows(ctx, u"T_WEIXINTRADENO"_s, period, binds, u"maketime, id"_s);
}

// No period applies here: every stored recharge order of the card comes back, oldest first.
OleVariant GetTradeNoDataByCardId(ServerContext& ctx, const QString& aCardId)
{
    return BackOffice::tableRows(ctx, u"T_WEIXINTRADENO"_s, u"cardid = ?"_s, {aCardId.trimmed()},
                                 u"maketime, id"_s);
}

} // namespace
} // namespace pay_order_rule

void registerPayOrderRule(RpcDispatcher& d)
{
    using namespace pay_order_rule;
    // One registration covers the methods of two rule classes, TPayOrderRule and TTradeNoRule. A
    // handler's parameters have to stay in step with the method it is registered under.
    ServerClass(d)
        .notSupported(TPayOrderRule::CheckOrderState)
        .method(TPayOrderRule::CheckHaveOrder, &CheckHaveOrder)
        .method(TPayOrderRule::GetClientIDByPayOrderID, &GetClientIDByPayOrderID)
        .notSupported(TPayOrderRule::GetClientIDByOrderId)
        .method(TPayOrderRule::Save, &Save)
        .method(TPayOrderRule::GetPayOrderDataByDate, &GetPayOrderDataByDate)
        .method(TPayOrderRule::GetPayOrderDataByPayOrderId, &GetPayOrderDataByPayOrderId)
        .method(TPayOrderRule::GetClientIDByWeiXin, &GetClientIDByWeiXin)
        .method(TPayOrderRule::GetClientDataByWeiXin, &GetClientDataByWeiXin)
        .method(TTradeNoRule::GetTradeNoData, &GetTradeNoData)
        .method(TTradeNoRule::GetTradeNoDataByCardId, &GetTradeNoDataByCardId);
}
