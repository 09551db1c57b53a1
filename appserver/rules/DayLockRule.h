#pragma once

#include <QDateTime>
#include <QString>

class Store;

// The shops' locked business periods ("日结"), as the day-lock methods keep them.
namespace DayLocks {

// Whether a time of the shop lies inside one of its locked periods (start and end included):
// business data dated there may no longer change. A shop that never locked has none.
bool isLocked(Store& store, const QString& aShopID, const QDateTime& aAt);

} // namespace DayLocks
