/*
 * Serves fingerprint template rows from the local store as a data packet. GetLocalAll picks the
 * layout, builds the condition and its binds together, and hands the selected rows to
 * layoutPacket; the class's other registered methods are declared not supported.
 */
#include "MasterDataRule.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/FingerPlateRuleMethods.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace finger_plate_rule {
namespace {

// The templates of one kind ("用户授权", "管理授权") of the shop; an empty shop
// gives those of every shop.
OleVariant GetLocalAll(ServerContext& ctx, const QString& aType, const QString& aShopID)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TBaseDSSM"_s, u"cdsFingerPrintsUser"_s);
    QString where = u"F_TYPE = ?"_s;
    QVariantList binds{aType};
    // Each added condition brings its own bind in the same order: with a shop given, the type
    // fills the first placeholder and the shop the second.
    if (!aShopID.isEmpty()) {
        where += u" AND F_SHOPID = ?"_s;
        binds << aShopID;
    }
    return layoutPacket(LayoutQuery::select(ctx.store.database(), layout, where, binds, u"F_ID"_s));
}

} // namespace
} // namespace finger_plate_rule

void registerFingerPlateRule(RpcDispatcher& d)
{
    using namespace finger_plate_rule;
    ServerClass(d)
        .method(TFingerPlateRule::GetLocalAll, &GetLocalAll)
        .notSupported(TFingerPlateRule::GetAll)
        .notSupported(TFingerPlateRule::GetClientFingerData)
        .notSupported(TFingerPlateRule::SaveClient)
        .notSupported(TFingerPlateRule::Save)
        .notSupported(TFingerPlateRule::DownloadData);
}
