/*
 * Serves two read-only remote calls. Both go through layoutRows, which selects the rows of a named
 * layout in F_AUTOID order and wraps them as a packet.
 */
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CalMoneyRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"


using namespace Qt::StringLiterals;

namespace cal_money_rule {
namespace {

OleVariant layoutRows(ServerContext& ctx, const QString& dataSet, const QString& where,
                      const QVariantList& binds)
{
    const LayoutRows rows =
        LayoutQuery::select(ctx.store.database(), LayoutQuery::layout(u"TCdsDSSM"_s, dataSet),
                            where, binds, u"F_AUTOID"_s);
    return OleVariant(packetOf(rows));
}

OleVariant GetParameterListData(ServerContext& ctx)
{
    // No condition and no binds: unlike the function data below, this list is not narrowed to a
    // shop.
    return layoutRows(ctx, u"cdsCalMoneyParameterList"_s, {}, {});
}

// The shop's commission function.
OleVariant GetFunctionDataForRun(ServerContext& ctx, const QString& aShopID)
{
    // The shop id is bound to the question mark, so its text never becomes part of the SQL.
    return layoutRows(ctx, u"cdsCalMoneyFunction"_s, u"F_SHOPID = ?"_s, {aShopID});
}

} // namespace
} // namespace cal_money_rule

void registerCalMoneyRule(RpcDispatcher& d)
{
    using namespace cal_money_rule;
    ServerClass(d)
        .method(TCalMoneyRule::GetParameterListData, &GetParameterListData)
        .method(TCalMoneyRule::GetFunctionDataForRun, &GetFunctionDataForRun);
}
