#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/DisposeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace {

// No roster is kept here yet, so no technician is known to be off it today; an empty
// answer keeps the queue from marking everybody as "no shift".
OleVariant GetCurDayNOScheduleData(ServerContext& ctx, const QString& aShopID)
{
    Q_UNUSED(aShopID);
    static const CatalogueField archives{.name = u"F_ARCHIVESID"_s, .size = 10};
    return OleVariant(packetOf(ctx.store.driver(), {&archives}, {}));
}

} // namespace

void registerDisposeRule(RpcDispatcher& d)
{
    ServerClass(d).method(TDisposeRule::GetCurDayNOScheduleData, &GetCurDayNOScheduleData);
}
