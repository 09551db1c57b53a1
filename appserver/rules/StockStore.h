#pragma once

#include "OleVariant.h"

#include <QList>

class DataPacket;
class Store;
namespace DeltaSave {
struct ChangeSetRow;
}

// The stock figures of a goods in a depot and month (T_STORAGE) as every save keeps them:
// several stations sell one goods at the same time, so a change of a figure is applied as
// what the station added (new minus old), never as the value it computed from its copy.
namespace StockStore {

// Applies a T_STORAGE delta inside the caller's transaction. A changed row moves its
// quantities (F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) by new - old and may change
// nothing else; an inserted row for a goods, shop, month and depot that already has one
// adds to that row instead. A missing row or a deletion is refused (EDatabaseError).
void applyStorage(Store& store, const DataPacket& delta);

// Applies one table's delta of a change set: T_STORAGE through applyStorage, any other
// through DeltaSave::applyDelta.
void applyTable(Store& store, const QString& table, const DataPacket& delta);

} // namespace StockStore
