#include "Rules.h"
#include "store/QueryPacket.h"

#include "core/ServerContext.h"
#include "methods/GoodsRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace goods_rule {
namespace {

// The sale units of the items. This store keeps one unit per item (T_GOODS.F_UNITID) and no
// extra units with their own prices and bar codes, so the answer is the empty list the order
// entry expects when an item sells in its own unit only.
OleVariant GetVAllGoodUnit(ServerContext& ctx, const QString& /*aShopID*/, bool /*aIfAll*/)
{
    static const CatalogueField fields[] = {
        {.name = u"F_AUTOID"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_GOODID"_s, .size = 30},
        {.name = u"F_UNITID"_s, .size = 10},
        {.name = u"F_BARCODE"_s, .size = 50},
        {.name = u"F_RATE"_s, .type = CatalogueFieldType::Decimal, .size = 15, .scale = 4},
        {.name = u"F_UNITNAME"_s, .size = 20},
        {.name = u"F_UNITPRICE"_s, .type = CatalogueFieldType::Decimal, .size = 15, .scale = 2},
    };
    return rowsPacket(ctx.store.driver(), fields, {});
}

// The parts of every composed item, in the layout of cdsVGoodsDetail.
OleVariant GetVDetailAll(ServerContext& ctx, bool /*aIsReGet*/)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsVGoodsDetail"_s);
    return OleVariant(
        selectedPacket(ctx.store.database(), layout, {}, {}, u"F_GOODSID"_s));
}

} // namespace
} // namespace goods_rule

void registerGoodsRule(RpcDispatcher& d)
{
    using namespace goods_rule;
    ServerClass(d)
        .method(TGoodsRule::GetVAllGoodUnit, &GetVAllGoodUnit)
        .method(TGoodsRule::GetVDetailAll, &GetVDetailAll);
}
