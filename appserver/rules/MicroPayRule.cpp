#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/MicroPayRuleMethods.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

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

} // namespace

void registerMicroPayRule(RpcDispatcher& d)
{
    ServerClass(d).method(TMicroPayRule::SetProcessID, &SetProcessID);
}
