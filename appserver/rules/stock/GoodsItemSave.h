#pragma once

#include "OleVariant.h"

struct ServerContext;

// The item editor's save (TGoodsRule.Save): the change set of one item with its shop links,
// change log, units, commissions and period prices, judged from the stored rows and applied
// inside the caller's transaction (docs/server/stock.md, "The item save"). Throws on the first
// refusal; nothing is written then.
namespace GoodsItemSave {

void apply(ServerContext& ctx, const OleVariant& aAllData);

} // namespace GoodsItemSave
