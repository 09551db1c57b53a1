#include "MasterDataRule.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ShopRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace shop_rule {
namespace {

// Every shop of the chain, in the layout of the station's shop dataset.
OleVariant GetAll(ServerContext& ctx, bool)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsShop"_s);
    return layoutPacket(ctx.store.database(), layout, {}, {}, u"F_ID"_s);
}

// The shop window's rows, in one transaction.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TShopRule.Save"_s, oErrorCount, oMessage, [&] {
        if (const auto delta = DeltaSave::packetIn(aDelta))
            DeltaSave::applyDelta(ctx.store, u"T_SHOP"_s, *delta);
    });
}

} // namespace
} // namespace shop_rule

// GetByShopID is one of the master-data getters (MasterDataRule.cpp).
void registerShopRule(RpcDispatcher& d)
{
    using namespace shop_rule;
    ServerClass(d).method(TShopRule::GetAll, &GetAll).method(TShopRule::Save, &Save);
}
