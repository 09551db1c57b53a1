#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ClientRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace {

OleVariant GetCancostmoneyByID(ServerContext& ctx, const QString& aID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_NAME"_s, .size = 20},
        {.name = u"F_MOVETEL"_s, .size = 50},
        {.name = u"F_CANCOSTMONEY"_s,
         .type = CatalogueFieldType::Decimal,
         .precision = 9,
         .scale = 2},
    };
    const LayoutRows rows = LayoutQuery::select(
        ctx.store.database(), u"T_CLIENT"_s, {&fields[0], &fields[1], &fields[2], &fields[3]},
        u"F_ID = ?"_s, {aID});
    return OleVariant(packetOf(rows));
}

} // namespace

void registerClientRule(RpcDispatcher& d)
{
    ServerClass(d).method(TClientRule::GetCancostmoneyByID, &GetCancostmoneyByID);
}
