#pragma once

#include "OleVariant.h"

#include <QString>

// What the board asks of the windows it opens: a tile dropped on another tile asks the
// transfer, split and grouping windows, the tile menu asks the open-bill browser. Those
// windows implement these, and the board calls them before it shows the window.
class IBoardTransferWindow
{
public:
    virtual ~IBoardTransferWindow() = default;
    // The check of the target box, as leaving it runs it.
    virtual void edtInIdExit() = 0;
    // The boxes of the tile the bill leaves (edtToId) and of its target (edtInId).
    virtual void SetSourceBox(const QString& aText) = 0;
    virtual void SetTargetBox(const QString& aText) = 0;
};

class IBoardSplitWindow
{
public:
    virtual ~IBoardSplitWindow() = default;
    // The room and/or hand tag (ids) the new bill goes to; an empty text leaves that one.
    virtual void SetNewReceiveTarget(const QString& aRoomID, const QString& aHandBrandID) = 0;
};

class IBoardGroupingWindow
{
public:
    virtual ~IBoardGroupingWindow() = default;
    // Lists the bills of room (aModel 1) or hand tag aID.
    virtual void AddReceive(const QString& aID, int aModel) = 0;
    // Proposes the group number.
    virtual void CreateNewJoinID(const QString& aID, int aModel) = 0;
};

class IBoardBillSearchWindow
{
public:
    virtual ~IBoardBillSearchWindow() = default;
    // Lists the bills of the room or hand tag already typed into the window's boxes.
    virtual void SearchTypedRoomOrHandBrand() = 0;
    // Types a room's (aIsRoom) or hand tag's show number into its box.
    virtual void SetTypedTile(bool aIsRoom, const QString& aShowID) = 0;
};

// The over-amount lock query: the board hands it the show numbers of the station's rooms
// and of its own hand tags (data packets) before showing it.
class IBoardLockingQueryWindow
{
public:
    virtual ~IBoardLockingQueryWindow() = default;
    virtual void SetShowLists(const OleVariant& aRooms, const OleVariant& aHandBrands) = 0;
};

// The free items of one bill.
class IBoardGratisWindow
{
public:
    virtual ~IBoardGratisWindow() = default;
    virtual void LoadDataSource(const QString& aReceiveId, bool IsLoadReceive) = 0;
};

// The room board as the windows that change its bills see it.
class IRoomBoardWindow
{
public:
    virtual ~IRoomBoardWindow() = default;
    // Reads the rooms and hand tags again and redraws them.
    virtual void RefreshRoomState() = 0;
};
