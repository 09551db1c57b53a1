#pragma once

#include <QString>

class Store;

// Group numbers (F_JOINID, ten characters): the ones the server gives out
// through TAutoIDRule.GetNewJoinID and those it makes when it groups bills
// itself, from one counter per shop, so the two never meet.
namespace GroupNumber {

// The number n of the shop as F_JOINID holds it: the shop followed by the
// zero-filled number ("001" and 1 give "0010000001"), or the bare number
// when the shop leaves fewer than four places; "无法生成团体号" when nothing
// fits in ten characters.
QString fit(const QString& shop, qint64 n);

// A new group number of the shop; drawn inside the caller's write
// transaction, so a rollback gives it back.
QString drawWithin(Store& store, const QString& shop);

} // namespace GroupNumber
