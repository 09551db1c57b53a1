#pragma once

#include "catalogue/Catalogue.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class DataPacket;
class Store;

// What does not count as an order on a bill: lines of the shop's default tea
// types (goods types), the free tea a room gets on arrival.
struct BoardOptions
{
    QStringList teaTypes;

    friend bool operator==(const BoardOptions&, const BoardOptions&) = default;
};

// One shop's prepared board data (docs/station/room-board.md): built in one pass,
// never changed afterwards, shared by every reader.
struct BoardSnapshot
{
    QString shopId;
    QDateTime preparedAt;
    // The shop's change mark as read before the data (KIV_BOARDSTAMP).
    qint64 stamp = 0;
    BoardOptions options;

    std::shared_ptr<const DataPacket> rooms;
    std::shared_ptr<const DataPacket> handBrands;
    QByteArray roomBytes; // the binary packets, encoded once
    QByteArray handBrandBytes;
    std::shared_ptr<const DataPacket> roomStates;
    int totalCheckInAmount = 0;
    // The room rows' values as texts, in the order of the room fields.
    QList<QStringList> roomTexts;
    QString roomJson; // every room, as the fast JSON answers it

    // "yyyy-MM-dd HH:mm:ss", the station's format of the refresh time.
    QString lastModifyTime() const;
};

namespace RoomBoardData {

// The fields of the room, hand-tag and room-state rows.
const QList<const CatalogueField*>& roomFields();
const QList<const CatalogueField*>& handBrandFields();
const QList<const CatalogueField*>& roomStateFields();

// The shop's change mark, 0 before its first change.
qint64 readStamp(Store& store, const QString& shop);
// Moves the shop's change mark on (after a change has committed).
void touch(Store& store, const QString& shop);
bool shopExists(Store& store, const QString& shop);
// The shop's own parameter DefaultTeaType.
BoardOptions shopOptions(Store& store, const QString& shop);

// Reads the shop's rooms, tags, open bills and their lines and builds the
// rows; stamp is recorded as given (read before calling).
BoardSnapshot prepare(Store& store, const QString& shop, const BoardOptions& options, qint64 stamp);

} // namespace RoomBoardData

// The four lists of the fast room filter, each in the board's in-list form
// (see parseInList); empty means no restriction.
struct FastRoomFilter
{
    QStringList states;
    QStringList roomTypeIds;
    QStringList floorAutoIds;
    QStringList roomAmounts;

    // Throws EConvertError naming the list that is malformed.
    static FastRoomFilter parse(const QString& states, const QString& roomTypeIds,
                                const QString& floorAutoIds, const QString& roomAmounts);
    bool isEmpty() const;
};

// The rooms that pass the filter as a JSON array of flat objects with text
// values; "[]" when none does.
QString fastRoomJson(const BoardSnapshot& snapshot, const FastRoomFilter& filter);
