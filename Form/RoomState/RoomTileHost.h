#pragma once

#include <QString>
#include <QTimer>

class QPlainTextEdit;
class QPushButton;
class QWidget;
class TRoomStateBoardLogic;
class TRoomTileActions;
class TTileList;
class TWorkerQueuePanel;
struct TRoomDrawData;

// What the board's tile helpers (the tile menu and its bills, the drops, the dispatch of
// technicians and the room-state commands) need of their board, and nothing more. The
// board implements it; it lives exactly as long as the board.
class IRoomTileHost
{
public:
    virtual ~IRoomTileHost() = default;

    // The board window: the parent of the helpers' menus and dialogs.
    virtual QWidget& Window() = 0;
    virtual TTileList* TileList() const = 0;
    // The record of tile aIndex, null when there is none.
    virtual const TRoomDrawData* TileData(int aIndex) const = 0;
    virtual TRoomStateBoardLogic& Logic() = 0;
    virtual TRoomTileActions& TileActions() const = 0;
    virtual TWorkerQueuePanel* QueuePanel() const = 0;
    // The rooms switch is on (room tiles, else hand tags).
    virtual bool RoomsChecked() const = 0;
    // The station's shop and the shop shown (both empty in a single-store chain).
    virtual QString FCurShopId() const = 0;
    virtual QString ThisShopID() const = 0;
    // The shop guard of every action on data (tells the user itself).
    virtual bool CheckShop() const = 0;
    // The text of the last failed right check, written by the checks.
    virtual QString& NoPopedomMsg() = 0;

    virtual QTimer* RefreshTimer() const = 0;
    virtual bool IsAutoRefresh() const = 0;
    virtual void RefreshRoomState() = 0;
    virtual void LoadDataSource() = 0;
    virtual void RefreshView() = 0;
    // The refresh timer's tick, at once.
    virtual void Timer1Timer() = 0;
    virtual void FilterConsumeState() = 0;
    virtual void DrawGrid() = 0;
    virtual void ShowRoomStateSetup() = 0;

    // A tile is being dragged.
    virtual bool IsDraging() const = 0;
    virtual void SetDraging(bool aDraging) = 0;
    // The group number of the tile last pressed: the tiles of its group are marked.
    virtual void SetSelectJoinID(const QString& aJoinID) = 0;
    // A key was typed on the tiles: loads wait a moment.
    virtual void NoteTileKey() = 0;
    // Whether the buttons the keys "+" and "*" stand for may be used now.
    virtual bool EditAllowed() const = 0;
    virtual bool FastInvoiceAllowed() const = 0;
    // The row of the board's buttons, the note pad and the panel it stands in.
    virtual QWidget* ButtonRow() const = 0;
    virtual QWidget* NotePanel() const = 0;
    virtual QPlainTextEdit* NotePad() const = 0;
    // The tabs of the open lines and the waiting list, which share the note pad's place;
    // null when the board has none.
    virtual QWidget* LinePages() const = 0;
    // The board's group button ("组团"); null when it has none.
    virtual QPushButton* GroupButton() const = 0;
    // The shop the board shows as chosen in its shop box; empty when it has none.
    virtual QString ChosenShop() const = 0;
    // The board's cabinet-lock card reading: a card of a hand tag checks that tag out.
    virtual void ReadCabinetLockCardId() = 0;
};

// Switches the board's refresh timer off for one action and gives it back its
// auto-refresh state when the action ends, however it ends.
class TRoomRefreshPause
{
public:
    explicit TRoomRefreshPause(const IRoomTileHost& aHost) : m_host(aHost)
    {
        m_host.RefreshTimer()->stop();
    }
    ~TRoomRefreshPause()
    {
        if (m_host.IsAutoRefresh())
            m_host.RefreshTimer()->start();
        else
            m_host.RefreshTimer()->stop();
    }
    TRoomRefreshPause(const TRoomRefreshPause&) = delete;
    TRoomRefreshPause& operator=(const TRoomRefreshPause&) = delete;

private:
    const IRoomTileHost& m_host;
};
