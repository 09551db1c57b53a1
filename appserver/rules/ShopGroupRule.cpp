/*
 * Answers the shops that share a group with a given shop, as one comma-separated string of quoted
 * ids such as 'A','B'. An empty shop gets every row of T_SHOP.
 */
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ShopGroupRuleMethods.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The rule is written down in docs/login-rules.md.
namespace shop_group_rule {
namespace {

// Keeps the order of the query and drops repeated ids. A result without rows gives an empty
// string, which GetShopList relies on.
QString quotedList(QSqlQuery& q)
{
    QStringList ids;
    while (q.next()) {
        const QString id = q.value(0).toString();
        if (!ids.contains(id))
            ids << id;
    }
    for (QString& id : ids)
        id = u'\'' + id + u'\'';
    return ids.join(u',');
}

void GetShopList(ServerContext& ctx, const QString& aShopID, QString& oShopList)
{
    // A user of every shop has no shop of his own.
    const QString shop = readShop(TShopGroupRule::GetShopList, aShopID);
    if (shop.isEmpty()) {
        QSqlQuery q = ctx.store.exec(u"SELECT F_ID FROM T_SHOP ORDER BY F_ID"_s);
        oShopList = quotedList(q);
        return;
    }
    // The inner query finds the groups the shop is in, the outer one all shops of those groups,
    // including the shop itself.
    QSqlQuery q = ctx.store.exec(
        u"SELECT DISTINCT d.F_SHOPID FROM T_SHOPGROUPDETAIL d WHERE d.F_SHOPGROUPAUTOID IN "
        u"(SELECT g.F_SHOPGROUPAUTOID FROM T_SHOPGROUPDETAIL g WHERE g.F_SHOPID = ?) "
        u"ORDER BY d.F_SHOPID"_s,
        {shop});
    oShopList = quotedList(q);
    // A shop in no group still gets itself as its list.
    if (oShopList.isEmpty())
        oShopList = u'\'' + shop + u'\'';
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
