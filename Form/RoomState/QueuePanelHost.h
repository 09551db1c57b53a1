#pragma once

#include <QString>

#include <functional>

// What the technician panel and its parts need of their board.
struct TQueuePanelHost
{
    std::function<QString()> CurShopId;     // the shop shown (FCurShopId)
    std::function<QString()> StationShopId; // the station's shop
    std::function<bool()> CheckShop;        // the shop guard (tells the user itself)
    std::function<void(bool aPause)> PauseRefresh;
    std::function<void()> LoadDataSource;
    std::function<bool()> RoomsShown;
    // The selected tile's caption, empty without one.
    std::function<QString()> SelectedTileCaption;
    std::function<void(const QString& aHint, const QString& aCaption)> ShowTileHint;
    std::function<bool()> OnlyShowWait;
    std::function<bool()> OnlyShowOverTime;
    std::function<bool()> ShowWaitNamedID;
    // The floating state hint instead of the label, and its "不再显示本窗口".
    std::function<bool()> IsShowStateHintForm;
    std::function<void()> StopStateHints;
    // Adds a line to the board's note pad.
    std::function<void(const QString& aLine)> AddNote;
    // Shows the room tiles of a list of room numbers (quoted, comma-separated); the board's
    // own room filter again when the list is empty. The tiles are rebuilt only when the
    // rooms shown change.
    std::function<void(const QString& aRoomShowIds)> FilterRoomsByShowIds;
    // The board's status line.
    std::function<void(const QString& aText)> ShowStatusText;
    // Another user's one-time authorisation of a right the logged-in user lacks (right,
    // operation, summary); refused when empty.
    std::function<bool(int aRight, const QString& aFromForm, const QString& aSummary)>
        TempAuthorization;
    // "打印满意卡" of the pressed cell's text with the board's own checks; empty: the queue
    // menu opens the print window itself.
    std::function<void(const QString& aCellText)> PrintSatisfyCard;
};
