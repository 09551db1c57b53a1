#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "methods/ShopGroupRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "dataset/DataPacket.h"

using namespace Qt::StringLiterals;

// The rule is written down in docs/station/login-rules.md.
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

// The groups and their members in one transaction. A group deleted takes its members with it,
// so that no shop stays in a group that is gone.
void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDetailDelta,
          int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TShopGroupRule.Save"_s, oErrorCount, oMessage, [&] {
        const auto groups = DeltaSave::packetIn(aDelta);
        if (groups)
            DeltaSave::applyDelta(ctx.store, u"T_SHOPGROUP"_s, *groups);
        if (const auto members = DeltaSave::packetIn(aDetailDelta))
            DeltaSave::applyDelta(ctx.store, u"T_SHOPGROUPDETAIL"_s, *members);
        const int id = groups ? groups->fieldIndex(u"F_AUTOID") : -1;
        for (int r = 0; id >= 0 && r < groups->recordCount(); ++r) {
            if (groups->status(r) == dataset::RecordStatus::Deleted)
                ctx.store.exec(u"DELETE FROM T_SHOPGROUPDETAIL WHERE F_SHOPGROUPAUTOID = ?"_s,
                               {groups->value(r, id).toVariant()});
        }
    });
}

} // namespace
} // namespace shop_group_rule

// GetAll and GetAllDetail are master-data getters (MasterDataRule.cpp).
void registerShopGroupRule(RpcDispatcher& d)
{
    using namespace shop_group_rule;
    ServerClass(d)
        .method(TShopGroupRule::GetShopList, &GetShopList)
        .method(TShopGroupRule::Save, &Save);
}
