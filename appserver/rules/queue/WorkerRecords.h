#pragma once

#include "OleVariant.h"

#include <QString>

class Store;

// What every save of worker rows keeps, whichever method carries them.
namespace WorkerRecords {

// Applies a delta of T_WORKER rows (null: nothing) inside the caller's transaction, then
// checks that the card numbers, and the attendance numbers within a shop, of the workers it
// touched belong to no other worker at work: "卡号 … 已经被…号员工使用！". The cards are
// locked first, so two stations giving one card to two workers wait for each other and the
// second finds the first.
void apply(Store& store, const OleVariant& delta);

// A delta of one table applied inside the caller's transaction; null applies nothing.
void applyTable(Store& store, const QString& table, const OleVariant& delta);

} // namespace WorkerRecords
