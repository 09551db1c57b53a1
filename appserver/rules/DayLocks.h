#pragma once

#include <QDateTime>
#include <QString>

class Store;

namespace DayLocks {

// Whether the moment lies in a locked period of the shop (T_DAYLOCK: from its start, up to
// its end, which begins the next period).
bool isLocked(Store& store, const QString& aShopID, const QDateTime& aAt);

} // namespace DayLocks
