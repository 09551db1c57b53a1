#include "Rules.h"

#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "methods/ShopGroupRuleMethods.h"

using namespace Qt::StringLiterals;

// The rule is written down in docs/login-rules.md.
namespace shop_group_rule {
namespace {

void GetShopList(ServerContext& ctx, const QString& aShopID, QString& oShopList)
{
    QStringList ids = shopsOfShopGroup(ctx.store, aShopID);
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
