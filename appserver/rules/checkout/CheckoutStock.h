#pragma once

#include "store/MoneySave.h"

#include <QString>

class Store;

// The stock a checkout takes (T_TAKEOUTDETAIL rows under the checkout's id or its bills',
// and the month's stock figures of T_STORAGE), checked by the server inside the checkout's
// transaction after its set was applied. Written down in docs/server/checkout.md.
namespace CheckoutStock {

// Refuses (EDatabaseError) a set whose stock rows do not fit the checkout aCheckoutID:
// - take-out rows are only added, under this checkout's id or a bill it closes; the only
//   rows taken away are those of a bill it closes (rebuilt at the checkout); none of this
//   checkout's rows was stored before;
// - a stock figure changes only its F_OUT, from the row the station read (its goods, depot,
//   shop and month as stored), and, when the rows are the checkout's own, by exactly what
//   they add for that goods, depot, shop and month (a bill's own rows, rebuilt as its saves
//   rebuild them, may reverse rows of another month or depot);
// - the take-out rows under the checkout's id hold per goods what the server works out from
//   the lines of the bills it closes (a stocked line's goods, or the stocked parts of its
//   goods), and the rows of the free items ("免费项目结算库存") what their free items hold.
void check(Store& store, const MoneySave::Applied& applied, const QString& aCheckoutID);

} // namespace CheckoutStock
