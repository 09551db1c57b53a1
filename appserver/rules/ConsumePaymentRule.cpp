#include "MasterDataRule.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ReceiveRuleMethods.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

// The payment rows that use a consumption line. Order entry deletes or returns a line
// only when there is none. The rows name their line by its number; a line id that is not
// a number has none.
namespace {

OleVariant GetPayment(ServerContext& ctx, const QString& pvConsumeID)
{
    bool isNumber = false;
    const qlonglong line = pvConsumeID.trimmed().toLongLong(&isNumber);
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsConsumePayment"_s);
    return layoutPacket(isNumber ? LayoutQuery::select(ctx.store.database(), layout,
                                                       u"F_CONSUMEAUTOID = ?"_s, {line})
                                 : LayoutQuery::select(ctx.store.database(), layout,
                                                       u"1 = 0"_s));
}

} // namespace

void registerConsumePaymentRule(RpcDispatcher& d)
{
    ServerClass(d).method(TReceiveRule::GetPayment, &GetPayment);
}
