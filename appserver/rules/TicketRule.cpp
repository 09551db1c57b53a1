#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/TicketRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace {

// The goods attached to the ticket types, of every shop.
OleVariant GetAllTicketTypeGoods(ServerContext& ctx)
{
    const LayoutRows rows =
        LayoutQuery::select(ctx.store.database(), u"T_TicketTypeGoods"_s,
                            serverTableFields(u"T_TicketTypeGoods"_s), {}, {},
                            u"F_TicketTypeID, F_GOODSID"_s);
    return OleVariant(packetOf(rows));
}

} // namespace

void registerTicketRule(RpcDispatcher& d)
{
    ServerClass(d).method(TTicketRule::GetAllTicketTypeGoods, &GetAllTicketTypeGoods);
}
