#pragma once

#include <QString>

#include <functional>

class QWidget;

// The windows of other areas that the room boards open by a command: the tile menu, a tile
// dropped on another, the device items and the queue menu. Each is named here by its kind,
// never by its class; the area that owns it installs its creator at start-up (the shell for
// the station), and the board keeps the command off while its window is not installed.
// What the board tells a window before showing it goes through the window's typed part
// (BoardDropWindows.h).
enum class TBoardWindow
{
    ReceiveChange,               // "房间转单"/"手牌转单" (IBoardTransferWindow)
    DisconnectReceive,           // "房间拆单"/"手牌拆单" (IBoardSplitWindow)
    Group,                       // "组团(&G)"
    CombinationReceive,          // a tile dropped on another to group them (IBoardGroupingWindow)
    FastInvoice,                 // "快速开单(*)", the tile's number in its box
    GratisConsume,               // "免费项目" (IBoardGratisWindow)
    ReceiveOverTime,             // "手牌超时查询(&F)"
    ReceiveTimingLocking,        // "接待单超额提醒(&O)" (IBoardLockingQueryWindow)
    WorkerQueue,                 // "员工排钟" of the queue menu
    WorkerQueueDetail,           // "上下钟明细" of the queue menu, on the technician pressed
    WorkerQueueStatisticsDetail, // the same with the shop's statistics on the technician pressed
    WorkerQueueOnTime,           // the clock log of the queue menu on the technician pressed
    ClockByDate,                 // "钟数统计" of the queue menu
};
constexpr int kBoardWindowKinds = int(TBoardWindow::ClockByDate) + 1;

// The windows of other areas, opened by anyone, that a board watches on screen: while a bill
// window shows the tiles take no keys meant for it and the bill being entered stays above the
// board the cashier clicked behind it; while the screen lock shows the board refreshes nothing.
enum class TWatchedWindow
{
    ClassicCashier,  // the classic cashier's bill (TCashForm)
    OrderEntry,      // the newer order entry (TCashProForm)
    ReceiveBrowser,  // the open bills "未结账单"
    ClientBrowser,   // the member list
    InputReceive,    // the reception data of a new bill
    ReceiveChange,   // the transfer of a bill
    PhoneLogBrowser, // the telephone log
    ScreenLock,      // the station's screen lock
};
constexpr int kWatchedWindowKinds = int(TWatchedWindow::ScreenLock) + 1;

// What the board hands a window as it creates it; each installer passes on what its window
// takes.
struct TBoardWindowPreset
{
    // The tile of the command: a room (else a hand tag) and its show number or id; empty for
    // none.
    bool IsRoom = true;
    QString Tile;
    // The transfer's kind (1 by room, 0 by hand tag) or the split's look-up (2 by room, 1 by
    // hand tag); -1 leaves the window's own.
    int Mode = -1;
    // The technician number pressed on the queue; empty for none.
    QString WorkerNumber;
};

class TBoardWindowsGateway
{
public:
    TBoardWindowsGateway() = delete;
    using Creator = std::function<QWidget*(QWidget* aOwner, const TBoardWindowPreset& aPreset)>;
    // A new window of that kind owned by aOwner (the caller frees it), preset; null while
    // none is installed.
    static QWidget* Create(TBoardWindow aWindow, QWidget* aOwner,
                           const TBoardWindowPreset& aPreset = {});
    static bool Has(TBoardWindow aWindow);
    // Empty removes it.
    static void Install(TBoardWindow aWindow, Creator aCreator);

    // The window of that kind on screen (the screen lock: while it exists); null when none
    // is, or the station has none.
    using Finder = std::function<QWidget*()>;
    static QWidget* Showing(TWatchedWindow aWindow);
    // Empty removes it.
    static void InstallFinder(TWatchedWindow aWindow, Finder aFinder);
};

// Test double: puts a creator in place for its lifetime and the former one back after.
class TScopedBoardWindow
{
public:
    TScopedBoardWindow(TBoardWindow aWindow, TBoardWindowsGateway::Creator aCreator);
    ~TScopedBoardWindow();
    TScopedBoardWindow(const TScopedBoardWindow&) = delete;
    TScopedBoardWindow& operator=(const TScopedBoardWindow&) = delete;

private:
    TBoardWindow m_window;
    TBoardWindowsGateway::Creator m_saved;
};

// Test double: puts a finder in place for its lifetime and the former one back after.
class TScopedWindowFinder
{
public:
    TScopedWindowFinder(TWatchedWindow aWindow, TBoardWindowsGateway::Finder aFinder);
    ~TScopedWindowFinder();
    TScopedWindowFinder(const TScopedWindowFinder&) = delete;
    TScopedWindowFinder& operator=(const TScopedWindowFinder&) = delete;

private:
    TWatchedWindow m_window;
    TBoardWindowsGateway::Finder m_saved;
};
