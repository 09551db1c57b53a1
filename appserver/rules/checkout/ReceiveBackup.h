#pragma once

#include <QString>

class Store;

// The copies of business data taken before it is deleted or reopened (T_BACKUP_CHECKOUT and
// the tables beside it), for a rule that takes them in its own transaction.
namespace ReceiveBackup {

// Copies the checkout with its bills, lines and technician lines inside the caller's write
// transaction, typed "改单" (aIsChange) or "删除"; false when there is no such checkout.
bool copyCheckoutWithin(Store& aStore, const QString& aShopID, const QString& aCheckoutID,
                        const QString& aUserID, bool aIsChange);

} // namespace ReceiveBackup
