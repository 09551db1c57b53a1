#pragma once

#include "RoomDrawData.h"
#include "RoomStateBoardLogic.h"
#include "RoomTilePainter.h"
#include "RoomTileStyle.h"

#include "BaseFrm.h"
#include "BoardDropWindows.h"
#include "BoardWindowsGateway.h"

#include <QPointer>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolButton;
class IRoomTileHost;
class TRoomTileActions;
class TRoomTileDrop;
class TTileList;
class TWorkerQueuePanel;
struct TQueuePanelHost;

// The room state board "房态/手牌查询": every room or hand tag of one shop as a tile in its
// state colour, the state counters and the filters, loaded in one background task and
// refreshed by its timer and by the room-change notices of other stations. One board at most
// exists; closing frees it.
class TRoomStateWithFilterForm : public TBaseForm, public IRoomBoardWindow
{
    Q_OBJECT
public:
    explicit TRoomStateWithFilterForm(QWidget* parent = nullptr);
    ~TRoomStateWithFilterForm() override;

    enum class TRoomState
    {
        Room,
        HandBrand
    };

    // Fetches the station's room data, shows its time and loads.
    void RefreshRoomState() override;
    // One load; dropped while one runs, while the connection reconnects and within a second
    // of a key typed in the tile list.
    void LoadDataSource();
    void RefreshView();
    void FillRoomTiles();
    void FillHandBrandTiles();
    void UpdateCounters(int aGuestCount);
    void ApplyRoomStateSetup();
    void UpdateRoomFilter();
    void ApplyRoomFilter();
    void ApplyHandBrandFilter();
    // The shop guard of every action on data: false (after telling the user) when the board
    // shows another shop than the station's.
    bool CheckShop() const;
    // Shows the tile style setup; on OK the tiles are built again in the new style.
    void ShowRoomStateSetup();

    // The refresh timer's tick.
    void Timer1Timer();
    // The call colours' tick: calling tiles change colour.
    void tmrRoomCallColorTimer();

    // Redraws the technician grid and the queue panel from the board's lists (the dispatch
    // windows call it after changing the selection list).
    virtual void DrawGrid();

    bool IsRunningTask() const { return FIsRunningTask; }
    bool IsDraging() const { return FIsDraging; }
    QString FCurShopId() const { return m_curShopId; }
    QString ThisShopID() const { return m_thisShopId; }
    int RefreshSecond() const { return m_refreshSecond; }
    TRoomStateBoardLogic& Logic() { return m_logic; }
    const TRoomTileStyle& TileStyle() const { return m_style; }
    TRoomState FRoomState() const { return m_roomState; }
    // The record of tile aIndex, null when there is none.
    const TRoomDrawData* TileData(int aIndex) const;
    int TileCount() const { return int(m_tiles.size()); }
    // How often tile aIndex was painted (for the checks of partial repaints).
    int TilePaintCount(int aIndex) const;
    TTileList* TileList() const { return lvRoom; }
    TWorkerQueuePanel* QueuePanel() const { return m_queuePanel; }
    // The change-worker flow's check of a typed technician (the queue operations' rule).
    bool CheckChangeWorkerID(const QString& aWorkerID, bool aIsReturnWorker,
                             QString& oChangeWorkerList);
    // The tile menu, the bill openings, the checkout hand-over and the tile keys.
    TRoomTileActions& TileActions() const { return *m_tileActions; }
    QTimer* RefreshTimer() const { return Timer1; }

    // Set-up at creation: the items by shop parameter, the controls by rights, the
    // online-reservation button, the additional-state items.
    void InitBoard();
    // The buttons by rights and by the windows the station has.
    void UpdateButtons();
    // True while the station's screen is locked, and when there is no main window.
    bool IsScreenLocked() const;
    // Asks whether the screen is locked; the station's lock state when empty.
    std::function<bool()> ScreenLocked;
    // Locks the screen; the station's lock when empty.
    std::function<void()> LockScreen;
    // The station's lock, filled by the shell at start-up (the main window's): whether the
    // screen is locked (true without a main window), and locking it. While empty the
    // screen counts as locked and the lock button does nothing.
    static std::function<bool()>& StationScreenLocked();
    static std::function<void()>& StationLockScreen();
    // Asks another user's one-time authorisation of a right (right, operation, summary); the
    // shell fills it at start-up, and operations that need it are refused while it is empty.
    static std::function<bool(int, const QString&, const QString&)>& TempAuthorization();
    // Reads a cabinet-lock card by the shop's lock type and answers its card id (empty
    // when nothing was read): the station's reader of that type (devices), unless replaced.
    std::function<QString(int aCabinetLockType)> ReadCabinetCard;
    // Takes a hand tag's locker card back (the tag's F_CARDID): the checkout behaviour's
    // CollectCards with the station's encoders, unless replaced.
    std::function<void(const QString& aCardID)> CollectCabinetCards;

    // The window's keys, seen before its controls: a key up (not while the screen is
    // locked) and a typed character. True when the key was the board's.
    bool FormKeyUp(int aKey, Qt::KeyboardModifiers aModifiers);
    bool FormKeyPress(QChar aKey);
    // A key was typed on the tiles: loads wait a second (isTypingOnTiles).
    void NoteTileKey();
    // Alt+F3: hides or shows the technician panel.
    void ToggleQueuePanel();
    bool IsQueuePanelShown() const;
    void bbtnClientFindClick();
    void btnHandleOnlineDestineClick();
    void btnLockClick();
    // Reads a cabinet-lock card and starts the checkout of its hand tag.
    void ReadCabinetLockCardId();
    // The note pad: speaks the selection, else the caret's line, once.
    void bbtnSpeakClick();

    // A read of the shop's board was installed (the feed's notice): shows its refresh time
    // and loads from what was installed.
    void RoomDataChanged(const QString& aShopID, const QString& aRefreshTime);

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // The board became or stopped being the active window: focus and enabling of the tiles.
    void FormActivate();
    void FormDeactivate();
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

    // The technician queue panel under the tiles.
    virtual void BuildPriorQueue();
    virtual void FilterConsumeState();
    virtual void ApplyQueueTabFilter();

private:
    // What the tile helpers see of the board (RoomStateWithFilterHost.cpp).
    class TileHost;
    void buildWindow();
    void buildButtons(QBoxLayout* aRoot, QBoxLayout* aRow);
    bool lockWindowExists() const;
    void InitFilterControls();
    void applyMergeEffects(int aEffects);
    void buildHeadShipTabs();
    bool RestoreHeadshipTab();
    void writeSettings() const;
    // The column layouts of the open lines and the prior queue under "GridIni".
    QString gridLayoutFile(bool aPriorQueue) const;
    void restoreGridLayouts();
    // The tile list changed its size: the tiles are laid out again.
    void FormResize();
    void setRoomMode(bool aRooms);
    void shopChooserChanged();
    void paintTile(QPainter& aPainter, int aIndex, const QRect& aRect, bool aSelected);
    TTileContext tileContext(bool aPrepared) const;
    void fillTiles(TClientDataSet& aRows, bool aHandBrand, int& aLastCount);
    bool isOtherWindowShowing(const QList<TWatchedWindow>& aWindows) const;
    // A visible window of that kind other than the board, else null.
    QWidget* showingWindow(TWatchedWindow aWindow) const;
    // The windows that hold a bill or a member open: the tiles wait while one shows.
    static QList<TWatchedWindow> busyWindows();
    QString programFolder() const;
    // A load waits while keys are typed on the tiles: true within a second of the last.
    bool isTypingOnTiles() const;
    void stateSwitchColors();
    TQueuePanelHost queuePanelHost();
    static std::unique_ptr<IRoomTileHost> makeTileHost(TRoomStateWithFilterForm& aBoard);

    TRoomStateBoardLogic m_logic;
    TRoomTileStyle m_style;
    // The tiles' last pictures.
    TRoomTileCache m_tileCache;
    TRoomFilter RoomFilter;
    TWorkerQueueFilter WorkerQueueFilter;
    std::vector<std::unique_ptr<TRoomDrawData>> m_tiles;
    std::vector<int> m_paintCounts;

    QString m_curShopId;
    QString m_thisShopId;
    bool FIsRunningTask = false;
    bool FIsDraging = false;
    bool IsNotDrawItem = false;
    bool FRoomUpdateResize = false;
    bool m_headShipTabsLoaded = false;
    bool m_firstShow = true;
    bool m_sizedByCaller = false; // a caller gave the board its size before the first show
    bool IsAutoRefresh = true;
    int m_refreshSecond = 30;
    int FCurrentSelectIndex = -1;
    int FLastRoomCount = 0;
    int FLastHandBrandCount = 0;
    TRoomState m_roomState = TRoomState::Room;
    // When the last key was typed on the tiles (milliseconds of the program clock).
    qint64 KeydownDatetime = std::numeric_limits<qint64>::min() / 2;
    QColor RoomCallColor;
    QString SelectJoinID;
    QString oNoPopedomMsg;
    TBackgroundTask m_loadTask;

    QRadioButton* rbRoom = nullptr;
    QRadioButton* rbHandBrand = nullptr;
    QComboBox* cbShop = nullptr;
    QGroupBox* gbRoomState = nullptr;
    QLabel* lblRoomState = nullptr;
    QToolButton* dtsEmpty = nullptr;
    QToolButton* dtsNoConsume = nullptr;
    QToolButton* dtsUsing = nullptr;
    QToolButton* dtsEnd = nullptr;
    QToolButton* dtsCheckedOut = nullptr;
    QLabel* lblRoomFree = nullptr;
    QLabel* lblRoomUse = nullptr;
    QLabel* lblAmount = nullptr;
    QLineEdit* edtFilter = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnSetup = nullptr;
    QLabel* Label1 = nullptr;
    QWidget* pnlHandBrand = nullptr;
    QListWidget* lstHandBrandState = nullptr;
    QCheckBox* chkOnlyActivated = nullptr;
    QCheckBox* chkIsTakeFirst = nullptr;
    QCheckBox* chkIsGroupID = nullptr;
    QLabel* lblHandBrandFree = nullptr;
    QLabel* lblHandBrandUse = nullptr;
    QWidget* pnlFilter = nullptr;
    QListWidget* chklstState = nullptr;
    QListWidget* chklstFloor = nullptr;
    QListWidget* chklstType = nullptr;
    QTabBar* tsFloor = nullptr;
    QTabBar* tsRoomType = nullptr;
    // The stored option shows the rooms by floor (the type tabs off) or by type (the floor
    // tabs off).
    bool m_floorTabsOff = false;
    bool m_roomTypeTabsOff = false;
    QTabBar* tsAmount = nullptr;
    QTabBar* tsWorkerRoom = nullptr;
    QTabBar* ctcHeadShip = nullptr;
    TTileList* lvRoom = nullptr;
    QSplitter* cxSplitter1 = nullptr;
    // The status line: the clicked technician's name and phone.
    QStatusBar* StatusBar1 = nullptr;
    // The day's clock counts, on the right of the status line.
    QLabel* lblClockMsg = nullptr;
    QSize m_builtSize; // the size the window had when built, before any caller's
    QWidget* pnlRoom = nullptr;
    QWidget* pnlQueue = nullptr;
    TWorkerQueuePanel* m_queuePanel = nullptr;
    QCheckBox* cbIsOnlyShowWait = nullptr;
    QCheckBox* cbIsOnlyShowOverTime = nullptr;
    QWidget* Panel3 = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnClose = nullptr;
    QPushButton* bbtnFastInvoice = nullptr;
    QPushButton* bbtnClient = nullptr;
    QPushButton* bbtnSupplement = nullptr;
    QPushButton* bbtnMemberAmply = nullptr;
    QPushButton* bbtnReceiveBrowse = nullptr;
    QPushButton* bbtnClientFind = nullptr;
    QPushButton* bbtnInputWorker = nullptr;
    QPushButton* btnOpenCheckout = nullptr;
    QPushButton* btnHandleOnlineDestine = nullptr;
    QPushButton* btnLock = nullptr;
    QPushButton* btnFindWorker = nullptr;
    QPushButton* btnGroup = nullptr;
    QWidget* pnlTag = nullptr;
    QPlainTextEdit* mmTag = nullptr;
    QPushButton* bbtnCloseTag = nullptr;
    QPushButton* bbtnClearTag = nullptr;
    QPushButton* bbtnSpeak = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* tmrRoomCallColor = nullptr;
    std::unique_ptr<IRoomTileHost> m_tileHost;
    TRoomTileActions* m_tileActions = nullptr;
    TRoomTileDrop* m_tileDrop = nullptr;
};
