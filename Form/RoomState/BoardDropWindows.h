#pragma once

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
};
