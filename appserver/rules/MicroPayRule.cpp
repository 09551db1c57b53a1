#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/MicroPayRuleMethods.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace micro_pay_rule {
namespace {

// Ties a scan-to-pay record to the recharge or the checkout it paid; only the id given is
// written, so the other link stays as it was. False when there is no such record.
bool SetProcessID(ServerContext& ctx, const QString& aMicroPayID, const QString& aSupplementID,
                  const QString& aCheckOutID)
{
    const QString supplement = aSupplementID.trimmed();
    const QString checkout = aCheckOutID.trimmed();
    if (aMicroPayID.trimmed().isEmpty() || (supplement.isEmpty() && checkout.isEmpty()))
        return false;
    StoreTransaction t(ctx.store);
    int rows = 0;
    if (!supplement.isEmpty())
        rows = ctx.store
                   .exec(u"UPDATE T_MICROPAY SET F_SUPPLENTID = ? WHERE F_ID = ?"_s,
                         {supplement, aMicroPayID})
                   .numRowsAffected();
    if (!checkout.isEmpty())
        rows = ctx.store
                   .exec(u"UPDATE T_MICROPAY SET F_CHECKOUTID = ? WHERE F_ID = ?"_s,
                         {checkout, aMicroPayID})
                   .numRowsAffected();
    t.commit();
    return rows > 0;
}

// True when every mobile payment of the checkout (of that shop; any shop when empty) has
// been refunded, or there is none: a bill paid that way is changed only after the refund.
bool CheckCheckoutIDIsRefund(ServerContext& ctx, const QString& aCheckOutID,
                             const QString& aShopID)
{
    if (aCheckOutID.trimmed().isEmpty())
        return true;
    QString sql = u"SELECT COUNT(*) FROM T_MICROPAY WHERE F_CHECKOUTID = ? "
                  u"AND (F_REFUNDID IS NULL OR F_REFUNDID = '') AND F_REFUNDDATETIME IS NULL"_s;
    QVariantList binds{aCheckOutID.trimmed()};
    if (!aShopID.trimmed().isEmpty()) {
        sql += u" AND F_SHOPID = ?"_s;
        binds << aShopID.trimmed();
    }
    QSqlQuery q = ctx.store.exec(sql, binds);
    return q.next() && q.value(0).toInt() == 0;
}

} // namespace
} // namespace micro_pay_rule

void registerMicroPayRule(RpcDispatcher& d)
{
    using namespace micro_pay_rule;
    ServerClass(d)
        .method(TMicroPayRule::SetProcessID, &SetProcessID)
        .method(TMicroPayRule::CheckCheckoutIDIsRefund, &CheckCheckoutIDIsRefund);
}
