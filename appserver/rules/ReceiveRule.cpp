/*
 * Lists the bills of one hand brand in one shop that have no checkout yet, in F_ID order, as a
 * packet of four columns.
 */
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ReceiveRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace {

// A bill is open until it carries its checkout.
const QString kOpenBill = u"(F_CHECKOUTID IS NULL OR F_CHECKOUTID = '')"_s;

OleVariant GetNotCheckOutHandBrand(ServerContext& ctx, const QString& aShopID,
                                   const QString& aHandBrandID)
{
    // The list below holds only the addresses of these entries; being static, they outlive the
    // call and whatever still points to them.
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_HANDBRANDID"_s, .size = 10},
        {.name = u"F_ROOMID"_s, .size = 10},
    };
    const QList<const CatalogueField*> list{&fields[0], &fields[1], &fields[2], &fields[3]};
    // The brackets inside kOpenBill matter here: without them, its OR would let in bills of other
    // shops and hand brands.
    const LayoutRows rows = LayoutQuery::select(
        ctx.store.database(), u"T_RECEIVE"_s, list,
        u"F_SHOPID = ? AND F_HANDBRANDID = ? AND "_s + kOpenBill, {aShopID, aHandBrandID},
        u"F_ID"_s);
    return OleVariant(packetOf(rows));
}

} // namespace

void registerReceiveRule(RpcDispatcher& d)
{
    ServerClass(d).method(TReceiveRule::GetNotCheckOutHandBrand, &GetNotCheckOutHandBrand);
}
