/*
 * Holds a pair of functions for each kind of room board, one finding the living board and one
 * opening it, and picks the kind from the shop's parameters at each Open.
 */
#include "RoomBoardGateway.h"

#include "Log4Kiv.h"
#include "ParameterRecord.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace RoomBoardGateway {

TRoomBoardGateway::TEntry& entry(TRoomBoardGateway::Kind aKind)
{
    static TRoomBoardGateway::TEntry classic, filter;
    return aKind == TRoomBoardGateway::Kind::Classic ? classic : filter;
}

} // namespace RoomBoardGateway

void TRoomBoardGateway::Install(Kind aKind, TEntry aEntry)
{
    RoomBoardGateway::entry(aKind) = std::move(aEntry);
}

bool TRoomBoardGateway::IsInstalled(Kind aKind)
{
    const TEntry& e = RoomBoardGateway::entry(aKind);
    // Both functions are required here, while Board checks only Living and Open only Open.
    return e.Living && e.Open;
}

TRoomBoardGateway::Kind TRoomBoardGateway::ChosenKind()
{
    // Filter is also the fallback without a classic board, and is not itself checked: with neither
    // installed the answer is still Filter, and Open then logs and returns null.
    if (gShopWorkerQueueParameter.IsUseVODMode ||
        gShopWorkerQueueParameter.IsUseRoomStateWithFilter || !IsInstalled(Kind::Classic))
        return Kind::Filter;
    return Kind::Classic;
}

QWidget* TRoomBoardGateway::Board(Kind aKind)
{
    const TEntry& e = RoomBoardGateway::entry(aKind);
    return e.Living ? e.Living() : nullptr;
}

QWidget* TRoomBoardGateway::AnyBoard()
{
    if (QWidget* board = Board(Kind::Filter))
        return board;
    return Board(Kind::Classic);
}

QWidget* TRoomBoardGateway::Open(QWidget* aOwner)
{
    const TEntry& e = RoomBoardGateway::entry(ChosenKind());
    if (!e.Open) {
        LogInfo(u"房态窗口尚未接入"_s);
        return nullptr;
    }
    return e.Open(aOwner);
}
