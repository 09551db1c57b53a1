#pragma once

#include <QDateTime>
#include <QString>

class Store;

// The shops' locked business periods ("日结"), as the day-lock methods keep them.
namespace DayLocks {

// Whether a time of the shop lies inside one of its locked periods (start and end included):
// business data dated there may no longer change. A shop that never locked has none.
bool isLocked(Store& store, const QString& aShopID, const QDateTime& aAt);

// Whether a stored checkout (a recharge, by its text id or row number) lies in a locked day of
// its own shop (aShopID when the row has none) while that shop locks its days
// (IsUseDayReport). An id the store does not know is an error while the shop locks, so that
// a mistyped id cannot pass a lock.
bool checkoutLocked(Store& store, const QString& aShopID, const QString& aCheckoutId);
bool supplementLocked(Store& store, const QString& aShopID, const QString& aSupplementId);

// For the saves that change or take back a stored checkout or recharge: refuses one in a
// locked day with the stations' words ("结帐单已日结,请反日结后再进行操作!").
void requireCheckoutOpen(Store& store, const QString& aCheckoutId);
void requireSupplementOpen(Store& store, const QString& aSupplementId);

} // namespace DayLocks
