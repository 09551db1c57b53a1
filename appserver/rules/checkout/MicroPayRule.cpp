#include "BackOfficeReads.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/MicroPayRuleMethods.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace micro_pay_rule {
namespace {

// Ties a scan-to-pay record to the recharge or the checkout it paid: only a link that is empty,
// or that names the same one already (a retry), is written, so one payment is never tied to a
// second recharge or checkout. The other link stays as it was. False when there is no such
// record or the link names another.
bool SetProcessID(ServerContext& ctx, const QString& aMicroPayID, const QString& aSupplementID,
                  const QString& aCheckOutID)
{
    const QString supplement = aSupplementID.trimmed();
    const QString checkout = aCheckOutID.trimmed();
    // One link a call: the other one is empty.
    if (aMicroPayID.trimmed().isEmpty() || supplement.isEmpty() == checkout.isEmpty())
        return false;
    const bool toRecharge = !supplement.isEmpty();
    const QString link = toRecharge ? u"F_SUPPLENTID"_s : u"F_CHECKOUTID"_s;
    const QString id = toRecharge ? supplement : checkout;
    StoreTransaction t(ctx.store);
    const int rows = ctx.store
                         .exec(u"UPDATE T_MICROPAY SET %1 = ? WHERE F_ID = ? AND (%1 IS NULL OR "
                               u"%1 = '' OR %1 = ?)"_s.arg(link),
                               {id, aMicroPayID, id})
                         .numRowsAffected();
    t.commit();
    return rows > 0;
}

// True when every mobile payment of the checkout (of that shop; of any shop for a bill that
// names none, so the guard never narrows) has been refunded, or there is none: a bill paid
// that way is changed only after the refund.
bool CheckCheckoutIDIsRefund(ServerContext& ctx, const QString& aCheckOutID,
                             const QString& aShopID)
{
    if (aCheckOutID.trimmed().isEmpty())
        return true;
    QString sql = u"SELECT COUNT(*) FROM T_MICROPAY WHERE F_CHECKOUTID = ? "
                  u"AND (F_REFUNDID IS NULL OR F_REFUNDID = '') AND F_REFUNDDATETIME IS NULL"_s;
    QVariantList binds{aCheckOutID.trimmed()};
    sql +=
        u" AND "_s +
        readShops(TMicroPayRule::CheckCheckoutIDIsRefund, aShopID).condition(u"F_SHOPID"_s, binds);
    QSqlQuery q = ctx.store.exec(sql, binds);
    return q.next() && q.value(0).toInt() == 0;
}

OleVariant GetData(ServerContext& ctx, const QString& aShopID, const QString& aStartDate,
                   const QString& aEndDate)
{
    QVariantList binds;
    const QString period = BackOffice::periodWhere(
        ctx.store, u"F_DATETIME"_s, CatalogueFieldType::DateTime, aStartDate, aEndDate, binds);
    const QString shops =
        BackOffice::shopWhere(TMicroPayRule::GetData, u"F_SHOPID"_s, aShopID, binds);
    return BackOffice::layoutRows(ctx, u"TCdsDSSM"_s, u"cdsMicroPay"_s,
                                  period + u" AND "_s + shops, binds, u"F_DATETIME, F_ID"_s);
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_MICROPAY"_s, aDelta, oErrorCount, oMessage);
}

// The gateway's rows of one computer of a shop (every computer when aCpuID is null).
OleVariant computerRows(ServerContext& ctx, const QString& aTable, const QString& aShopID,
                        const QString* aCpuID)
{
    QString where = u"F_SHOPID = ?"_s;
    QVariantList binds{aShopID.trimmed()};
    if (aCpuID) {
        where += u" AND F_CPUID = ?"_s;
        binds << aCpuID->trimmed();
    }
    return BackOffice::tableRows(ctx, aTable, where, binds, u"F_ID"_s);
}

OleVariant GetActiveComputerList(ServerContext& ctx, const QString& aShopID)
{
    return computerRows(ctx, u"T_SHOUQIANBACOMPUTERLIST"_s, aShopID, nullptr);
}

OleVariant GetCheckInData(ServerContext& ctx, const QString& aShopID, const QString& aCpuID)
{
    return computerRows(ctx, u"T_SHOUQIANBACOMPUTERCHECKIN"_s, aShopID, &aCpuID);
}

OleVariant GetTerminalData(ServerContext& ctx, const QString& aShopID, const QString& aCpuID)
{
    return computerRows(ctx, u"T_SHOUQIANBA_TERMINAL"_s, aShopID, &aCpuID);
}

void SaveActiveComputer(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                        QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_SHOUQIANBACOMPUTERLIST"_s, aDelta, oErrorCount, oMessage);
}

void SaveCheckInData(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                     QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_SHOUQIANBACOMPUTERCHECKIN"_s, aDelta, oErrorCount, oMessage);
}

void SaveTerminalData(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                      QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_SHOUQIANBA_TERMINAL"_s, aDelta, oErrorCount, oMessage);
}

OleVariant LoadKivPayProByPayID(ServerContext& ctx, const QString& pvPayID)
{
    return BackOffice::tableRows(ctx, u"T_KIVPAYPRO"_s, u"F_PAYID = ?"_s, {pvPayID.trimmed()},
                                 u"F_DATETIME, F_ID"_s);
}

// The orders of the pay id that were paid and are not refunded yet: what a refund may take.
OleVariant LoadKivPayProByPayIDForRefund(ServerContext& ctx, const QString& pvPayID)
{
    return BackOffice::tableRows(ctx, u"T_KIVPAYPRO"_s,
                                 u"F_PAYID = ? AND F_PAYTIME IS NOT NULL AND "
                                 u"(F_REFUNDID IS NULL OR F_REFUNDID = '')"_s,
                                 {pvPayID.trimmed()}, u"F_DATETIME, F_ID"_s);
}

void SaveKivPayPro(ServerContext& ctx, const OleVariant& pvDelta, int& oErrorCount,
                   QString& oMessage)
{
    BackOffice::saveOnly(ctx, u"T_KIVPAYPRO"_s, pvDelta, oErrorCount, oMessage);
}

} // namespace
} // namespace micro_pay_rule

void registerMicroPayRule(RpcDispatcher& d)
{
    using namespace micro_pay_rule;
    ServerClass(d)
        .method(TMicroPayRule::GetData, &GetData)
        .method(TMicroPayRule::Save, &Save)
        .method(TMicroPayRule::SetProcessID, &SetProcessID)
        .method(TMicroPayRule::CheckCheckoutIDIsRefund, &CheckCheckoutIDIsRefund)
        .method(TMicroPayRule::GetActiveComputerList, &GetActiveComputerList)
        .method(TMicroPayRule::GetCheckInData, &GetCheckInData)
        .method(TMicroPayRule::GetTerminalData, &GetTerminalData)
        .method(TMicroPayRule::SaveActiveComputer, &SaveActiveComputer)
        .method(TMicroPayRule::SaveCheckInData, &SaveCheckInData)
        .method(TMicroPayRule::SaveTerminalData, &SaveTerminalData)
        .method(TMicroPayRule::LoadKivPayProByPayID, &LoadKivPayProByPayID)
        .method(TMicroPayRule::LoadKivPayProByPayIDForRefund, &LoadKivPayProByPayIDForRefund)
        .method(TMicroPayRule::SaveKivPayPro, &SaveKivPayPro);
}
