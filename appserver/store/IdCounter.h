#pragma once

#include <QString>

class Store;

namespace IdCounter {

// Reserves count consecutive numbers of the counter (name, shop) and returns
// the last. Concurrent callers, in this process or another on the same
// database, never get the same number: the increment runs in one write
// transaction that holds the counter's lock.
qint64 reserve(Store& store, const QString& name, const QString& shopId, int count);
// The same inside the caller's write transaction: the counter's lock is held
// until that commits, and a rollback gives the numbers back.
qint64 reserveWithin(Store& store, const QString& name, const QString& shopId, int count);
// A new key of the table for the shop, as the stations make theirs from the same counter:
// the shop id, "-" and the number in the table's width (DefineUnt's keyDigitsOf).
QString shopKeyWithin(Store& store, const QString& table, const QString& shopId);

} // namespace IdCounter
