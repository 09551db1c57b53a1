#pragma once

#include "OleVariant.h"
#include "Params.h"

#include <QString>

class RoomBoard;
struct BoardSnapshot;

// What the board methods answer, for their handlers (docs/room-board.md).
namespace BoardAnswers {

// GetOnlyRoomForShow (without hand tags) and GetRoomForShow (with them):
// ROOMLASTMODIFYTIME, ROOMDATA and HANDBRANDDATA.
TParams showParams(const BoardSnapshot& snapshot, bool withHandBrands);

// GetVByShopIDForRoomState: the two lists in the stations' quoted form, checked
// ("编号列表格式错误" otherwise); the room-state rows and the guests checked in.
OleVariant roomStates(RoomBoard& board, const QString& shop, const QString& teaTypes,
                      const QString& queueGoods, int& oTotalCheckInAmount);

} // namespace BoardAnswers
