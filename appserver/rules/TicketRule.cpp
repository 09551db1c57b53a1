/*
 * Serves the read side of the tickets: ticket rows by checkout or open bill, a member's unused
 * tickets counted by type, and the goods of the ticket types. Three reads let LayoutQuery build
 * the SQL from a field list or a named layout, while the count uses its own SQL and field list.
 * All of them return a packet in an OleVariant and change nothing; the saves of TTicketRule are
 * registered apart, by registerTicketSaveRule.
 */
#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/TicketRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace ticket_rule {
namespace {

// The goods attached to the ticket types, of every shop.
OleVariant GetAllTicketTypeGoods(ServerContext& ctx)
{
    // The empty condition and bind list mean no filter. Sorting by type first keeps the goods of
    // one type together.
    const LayoutRows rows =
        LayoutQuery::select(ctx.store.database(), u"T_TicketTypeGoods"_s,
                            serverTableFields(u"T_TicketTypeGoods"_s), {}, {},
                            u"F_TicketTypeID, F_GOODSID"_s);
    return OleVariant(packetOf(rows));
}

// The tickets used in one checkout, ordered by ticket id; a checkout without tickets gives a
// packet with no rows.
OleVariant GetByCheckOutIdLocal(ServerContext& ctx, const QString& aCheckOutID)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsTicket"_s);
    return OleVariant(packetOf(LayoutQuery::select(ctx.store.database(), layout,
                                                   u"F_CHECKOUTID = ?"_s, {aCheckOutID},
                                                   u"F_ID"_s)));
}

// A ticket not yet used in a checkout counts as the member's.
OleVariant GetClientTicketByClientId(ServerContext& ctx, const QString& aClientID)
{
    // These describe the SELECT's columns by position, so both must change together. They are
    // static so that the addresses handed to packetOf stay valid after the return.
    static const CatalogueField fields[] = {
        {.name = u"F_CLIENTID"_s, .size = 20},
        {.name = u"F_TYPEID"_s, .size = 10},
        {.name = u"F_TYPENAME"_s, .size = 20},
        {.name = u"F_SUMAMOUNT"_s, .type = CatalogueFieldType::Integer},
    };
    // Unused is stored as NULL or as an empty string, so both are tested. The LEFT JOIN keeps
    // tickets whose type row is gone, with a NULL name, and MAX only satisfies GROUP BY, as the
    // name is not grouped. Three unused tickets of type A, one used A and one unused B give A 3
    // and B 1.
    QSqlQuery q = ctx.store.exec(
        u"SELECT t.F_CLIENTID, t.F_TYPE, MAX(y.F_NAME), COUNT(*) FROM T_TICKET t "
        "LEFT JOIN T_TICKETTYPE y ON y.F_ID = t.F_TYPE WHERE t.F_CLIENTID = ? AND "
        "(t.F_CHECKOUTID IS NULL OR t.F_CHECKOUTID = '') GROUP BY t.F_CLIENTID, t.F_TYPE "
        "ORDER BY t.F_TYPE"_s,
        {aClientID});
    QList<QVariantList> rows;
    // The count is turned into an int to match the Integer field declared for it.
    while (q.next())
        rows.append({q.value(0), q.value(1), q.value(2), q.value(3).toInt()});
    return OleVariant(packetOf(ctx.store.driver(), {&fields[0], &fields[1], &fields[2], &fields[3]},
                               rows));
}

// The tickets put on an open bill, in the layout the cashier's ticket entry holds.
OleVariant GetByReceiveID(ServerContext& ctx, const QString& aReceiveID)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsTicketEdit"_s);
    return OleVariant(packetOf(LayoutQuery::select(ctx.store.database(), layout,
                                                   u"F_RECEIVEID = ?"_s, {aReceiveID},
                                                   u"F_ID"_s)));
}

} // namespace
} // namespace ticket_rule

void registerTicketRule(RpcDispatcher& d)
{
    using namespace ticket_rule;
    ServerClass(d)
        .method(TTicketRule::GetAllTicketTypeGoods, &GetAllTicketTypeGoods)
        .method(TTicketRule::GetByCheckOutIdLocal, &GetByCheckOutIdLocal)
        .method(TTicketRule::GetClientTicketByClientId, &GetClientTicketByClientId)
        .method(TTicketRule::GetByReceiveID, &GetByReceiveID);
}
