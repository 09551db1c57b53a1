#pragma once

class Store;

// The package tickets as the saves that write them keep them.
namespace PackageTickets {

// Throws, inside the caller's transaction, when a coupon row names no package or holds no
// coupon, or when a card type has more than one recharge package ("充值"): a recharge must
// find the one its card type saved.
void checkStored(Store& store);

} // namespace PackageTickets
