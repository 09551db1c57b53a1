#include "Rules.h"

#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "methods/ShopGroupRuleMethods.h"
#include "store/ShopArgument.h"

using namespace Qt::StringLiterals;

// The rule is written down in docs/login-rules.md.
namespace shop_group_rule {
namespace {

void GetShopList(ServerContext& ctx, const QString& aShopID, QString& oShopList)
{
    // A user of every shop has no shop of his own: every shop of the chain.
    QStringList ids = shopsOfShopGroup(ctx.store, readShop(TShopGroupRule::GetShopList, aShopID));
    for (QString& id : ids)
        id = u'\'' + id + u'\'';
    oShopList = ids.join(u',');
}

} // namespace
} // namespace shop_group_rule

// GetAll and GetAllDetail are master-data getters (MasterDataRule.cpp).
void registerShopGroupRule(RpcDispatcher& d)
{
    using namespace shop_group_rule;
    ServerClass(d)
        .method(TShopGroupRule::GetShopList, &GetShopList)
        .notSupported(TShopGroupRule::Save);
}
