#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CheckOutRuleMethods.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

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

} // namespace

void registerCheckOutRule(RpcDispatcher& d)
{
    ServerClass(d).method(TCheckOutRule::GetLastCheckOutDateTime, &GetLastCheckOutDateTime);
}
