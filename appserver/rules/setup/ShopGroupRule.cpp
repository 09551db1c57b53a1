#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "methods/ShopGroupRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "Exception.h"

#include "dataset/DataPacket.h"

#include <QSqlQuery>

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

// A shop belongs to one group at most. Checked after the set is applied, under one lock on
// PostgreSQL (SQLite's write transaction holds the whole file), so that two stations ticking
// one shop in two groups at once cannot both succeed.
void refuseShopsInTwoGroups(Store& store, const DataPacket& members)
{
    const int shop = members.fieldIndex(u"F_SHOPID");
    if (shop < 0)
        return;
    QStringList shops;
    DeltaSave::forEachChange(members, [&](dataset::RecordStatus s, int r, int original) {
        if (s != dataset::RecordStatus::Inserted && s != dataset::RecordStatus::Modified)
            return;
        // A modification carries only what changed: the shop is then the original row's.
        QString id = members.value(r, shop).toString().trimmed();
        if (id.isEmpty() && original >= 0)
            id = members.value(original, shop).toString().trimmed();
        if (!id.isEmpty())
            shops << id;
    });
    for (const QString& id : shops) {
        QSqlQuery q = store.exec(u"SELECT G.F_NAME FROM T_SHOPGROUPDETAIL D JOIN T_SHOPGROUP G "
                                 u"ON G.F_AUTOID = D.F_SHOPGROUPAUTOID WHERE D.F_SHOPID = ? "
                                 u"ORDER BY D.F_AUTOID"_s,
                                 {id});
        QStringList groups;
        while (q.next())
            groups << q.value(0).toString();
        if (groups.size() > 1)
            throw EDatabaseError(
                u"分店%1已属于店组[%2]，不能再加入其它店组"_s.arg(id, groups.first()));
    }
}

// The groups and their members in one transaction. A group deleted takes its members with it,
// so that no shop stays in a group that is gone.
void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDetailDelta,
          int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TShopGroupRule.Save"_s, oErrorCount, oMessage, [&] {
        if (StoreSchema::dialectOf(ctx.store.settings().driver) == SqlDialect::PostgreSQL)
            ctx.store.exec(u"SELECT pg_advisory_xact_lock(hashtext('T_SHOPGROUPDETAIL'))"_s);
        const auto groups = DeltaSave::packetIn(aDelta);
        if (groups)
            DeltaSave::applyDelta(ctx.store, u"T_SHOPGROUP"_s, *groups);
        const auto members = DeltaSave::packetIn(aDetailDelta);
        if (members)
            DeltaSave::applyDelta(ctx.store, u"T_SHOPGROUPDETAIL"_s, *members);
        const int id = groups ? groups->fieldIndex(u"F_AUTOID") : -1;
        for (int r = 0; id >= 0 && r < groups->recordCount(); ++r) {
            if (groups->status(r) == dataset::RecordStatus::Deleted)
                ctx.store.exec(u"DELETE FROM T_SHOPGROUPDETAIL WHERE F_SHOPGROUPAUTOID = ?"_s,
                               {groups->value(r, id).toVariant()});
        }
        if (members)
            refuseShopsInTwoGroups(ctx.store, *members);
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
