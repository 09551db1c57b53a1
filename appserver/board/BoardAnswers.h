#pragma once

#include "OleVariant.h"
#include "Params.h"

#include <QString>

class RoomBoard;
struct BoardSnapshot;

// What the board methods answer, for their handlers (docs/station/room-board.md).
namespace BoardAnswers {

// The server's board data; EDatabaseError when the server keeps none.
RoomBoard& boardOf(RoomBoard* board);

// A station's notice that something its boards show was saved: marks the
// shop changed and asks for a preparation; returns at once. Nothing to do
// on a server without board data.
void changed(RoomBoard* board, const QString& shop);

// GetOnlyRoomForShow (without hand tags) and GetRoomForShow (with them):
// ROOMLASTMODIFYTIME, ROOMDATA and HANDBRANDDATA.
TParams showParams(const BoardSnapshot& snapshot, bool withHandBrands);

// GetVByShopIDForRoomState: the two lists in the stations' quoted form, checked
// ("编号列表格式错误" otherwise); the room-state rows and the guests checked in.
OleVariant roomStates(RoomBoard& board, const QString& shop, const QString& teaTypes,
                      const QString& queueGoods, int& oTotalCheckInAmount);

} // namespace BoardAnswers
