#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/RFIDRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace rfid_rule {
namespace {

// No reader reports to this server, so there is no reading to give: the board then shows no
// position, as for a shop without readers.
OleVariant GetAllNotCheckoutHandbrandLastPoint(ServerContext& ctx, const QString& aShopID)
{
    Q_UNUSED(aShopID);
    static const CatalogueField handBrand{.name = u"F_HANDBRANDID"_s, .size = 10};
    static const CatalogueField seat{.name = u"F_SEAT"_s, .size = 50};
    return OleVariant(packetOf(ctx.store.driver(), {&handBrand, &seat}, {}));
}

} // namespace
} // namespace rfid_rule

void registerRFIDRule(RpcDispatcher& d)
{
    using namespace rfid_rule;
    ServerClass(d).method(TRFIDRule::GetAllNotCheckoutHandbrandLastPoint,
                          &GetAllNotCheckoutHandbrandLastPoint);
}
