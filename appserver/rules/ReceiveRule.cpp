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
    static const CatalogueField fields[] = {
        {u"F_ID"_s, CatalogueFieldType::String, CatalogueFieldKind::Data, 20},
        {u"F_SHOPID"_s, CatalogueFieldType::String, CatalogueFieldKind::Data, 10},
        {u"F_HANDBRANDID"_s, CatalogueFieldType::String, CatalogueFieldKind::Data, 10},
        {u"F_ROOMID"_s, CatalogueFieldType::String, CatalogueFieldKind::Data, 10},
    };
    const QList<const CatalogueField*> list{&fields[0], &fields[1], &fields[2], &fields[3]};
    const LayoutRows rows = LayoutQuery::select(
        ctx.store.database(), u"T_RECEIVE"_s, list,
        u"F_SHOPID = ? AND F_HANDBRANDID = ? AND "_s + kOpenBill, {aShopID, aHandBrandID},
        u"F_ID"_s);
    return OleVariant(packetOf(rows.fields, rows.rows));
}

} // namespace

void registerReceiveRule(RpcDispatcher& d)
{
    ServerClass(d).method(TReceiveRule::GetNotCheckOutHandBrand, &GetNotCheckOutHandBrand);
}
