#pragma once

#include "RoomDrawData.h"
#include "RoomStateAsync.h"
#include "RoomStateBoardLogic.h"
#include "RoomStateFrmLogic.h"
#include "RoomTilePainter.h"
#include "RoomTileStyle.h"

#include "BaseFrm.h"
#include "BoardWindowsGateway.h"
#include "Currency.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class TPriorQueueView;
class QAction;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QTimer;
class TDataSetGrid;
class TTileList;
class TWorkerQueuePanel;
struct TQueuePanelHost;
class IRoomTileHost;
class TRoomTileActions;

// The classic room board "房态/手牌查询": the shop's rooms or hand tags as tiles, the open
// consume lines and the waiting lines on the left, the technician queue below. It loads in
// three background tasks (the main refresh, the room and hand-tag list, the consume filter)
// on its timer; only their messages touch its data. One board per program run.
class TRoomStateForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TRoomStateForm(QWidget* parent = nullptr);
    ~TRoomStateForm() override;

    // The program's board, null while there is none.
    static TRoomStateForm* Board();

    enum class TRoomState
    {
        rsRoom,
        rsHand
    };

    // ---- loading
    // Nothing while the pool reconnects; the two tasks, then the timer by IsAutoRefresh.
    void LoadDataSource();
    void DoMainAsync();
    void GetRoomStateAsync();
    // How long a load task may run before the board gives up on it and starts anew.
    static constexpr int kTaskBoundSeconds = 120;
    void FilterConsumeAsync();
    // The consume filter again, when the lines are loaded.
    void RefreshConsumeList();
    void RefashRoomState();
    void Timer1Timer();
    void LoadRoomStateSetup();

    // ---- tiles, filters, counters
    void RefreshRoomList();
    void FilterRoom();
    void FilterHandBrand();
    void FillListViewRoom();
    void FillListViewHandBrand();
    void UpdateCounters();

    // ---- the board's own services
    // False (after telling the user) when the board shows another shop than the station's.
    bool IsCurrentShop() const;
    void SaveConsumeDataToFile() const;
    void WorkerQueueToJPG() const;
    // The queue grid is drawn by its own part; this redraws it from the queue data.
    virtual void DrawGrid();

    // ---- tiles: drawing, clicks and keys, the tile menu
    TRoomTileActions& TileActions() const { return *m_tileActions; }
    QMenu* TileMenu() const;
    // The record of tile aIndex as the last fill made it, null when there is none.
    const TRoomDrawData* TileData(int aIndex) const;
    const TRoomTileStyle& TileStyle() const { return m_style; }
    // The colour calling rooms are filled with now.
    QColor RoomCallColor() const { return m_roomCallColor; }
    void tmrRoomCallColorTimer();
    void lvRoomKeyPress(QChar aKey);
    // Kind 0: the technician (archive id), kind 1: the tile (show number).
    void ShowStateHint(const QString& aText, int aKind);
    void pmiSetupClick();

    // ---- the selection and the bill commands
    bool IsNotSelectedRoom() const;
    QString GetSelectedID() const;
    QString GetIDByShowID(const QString& aShowID) const;
    // A typed or swiped number: the shop's hand tag of that number first, else the room.
    void GetIDBySwipeText(const QString& aText, bool& oIsRoom, QString& oID);
    static QString TrimCommaText(const QString& aText);
    void NotifyGenerateRoom() const;
    // The checkout of an electronic hand tag, else of the swipe box's number, else of the
    // selected tile.
    void DoCheckOut(const QString& aElectronicHandBrandID);

    // ---- keys, the swipe box and the buttons
    // A key typed into the swipe box: true when it was taken (Enter, "+", "*", "-").
    bool edtSwipeCardKeyPress(QChar aKey);
    // On release, a box holding nothing but "+", "-" or "*" is emptied.
    void edtSwipeCardKeyUp();
    // Opens the bill of the swiped or typed number in order entry, or a new one for it.
    void ForBtnCheckOutBySwipeCard();
    void bbtnFastInvoiceClick();
    // Highlights the typed technician in the queue grid; aClear empties the box afterwards,
    // and an empty box then removes the highlight.
    void SearchWorkerInQueue(bool aClear);
    // Whether the technician may be taken off a clock (aIsReturnWorker) or put on one; the
    // dispatch windows ask it, the board does not.
    bool CheckChangeWorkerID(const QString& aWorkerID, bool aIsReturnWorker,
                             QString& oChangeWorkerList);
    // The window's keys ("/" pressed; Ctrl+L, Ctrl+Q and F8 released): true when taken.
    bool FormKeyPress(QChar aKey);
    bool FormKeyUp(int aKey, Qt::KeyboardModifiers aModifiers);
    void btnLockClick();
    // A cabinet-lock card read: the checkout of its hand tag, its card collected first.
    void ReadCabinetLockCardId();
    void bbtnSpeakClick();
    // A technician's remaining minutes on a line with his stop clocks given back, and what is
    // left of one of his stop clocks.
    Currency GetCostTimeByWorkerID(const QString& aWorkerID, const QString& aConsumeId);
    Currency GetStopTime(const QString& aWorkerID, const QString& aConsumeId);
    QLineEdit* SwipeBox() const { return edtSwipeCard; }
    QLineEdit* WorkerSearchBox() const { return edtSearchWorkerID; }
    TPriorQueueView* PriorQueueView() const { return m_priorView; }
    // The technician queue below the tiles: its grid, legend, menus and commands.
    TWorkerQueuePanel* QueuePanel() const { return m_queuePanel; }

    // The screen lock (the main window's); the station's when empty. Tests put their own.
    std::function<bool()> ScreenLocked;
    std::function<void()> LockScreen;

    // ---- set-up
    void InitWorkerQueueSettings();
    void InitFilterLists();
    void LoadHeadShipData();

    TRoomStateBoardLogic& Data() { return m_data; }
    TRoomStateFrmLogic& Logic() { return m_logic; }
    const TRoomStateTiles& Tiles() const { return m_tiles; }
    TRoomState FRoomState() const { return m_roomState; }
    int RefreshSecond() const { return m_refreshSecond; }
    QString FCurShopId() const { return m_curShopId; }
    QString ThisShopID() const { return m_thisShopId; }
    QString MinisterCostHeadShipIds() const { return m_data.MinisterCostHeadShipIds; }
    QTimer* RefreshTimer() const { return Timer1; }
    // The last bill text and memo line of the consume filter.
    QString BillHint() const { return m_billHint; }
    QString MemoCaption() const { return m_memoCaption; }

    // Whether a window of that kind is showing (the busy windows the timer waits for);
    // replaceable for tests.
    std::function<bool(TWatchedWindow aWindow)> IsWindowShowing;
    // The folder the two files of a timed refresh go to (the user's documents folder).
    std::function<QString()> DocumentsFolder;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    class TileHost;
    friend class TileHost;
    void buildTileActions();
    TTileContext tileContext() const;
    void fillDrawData(TClientDataSet& aRows, bool aHandBrand);

    void buildWindow();
    // What the queue panel and the line commands need of the board.
    TQueuePanelHost queuePanelHost();
    void buildNotePanel(QWidget* aParent);
    void wireCommands();
    bool collectCabinetCard(int aType, const QString& aCardID, const QString& aShowID);
    QWidget* buildConsumeColumn();
    QWidget* buildButtonStrip();
    QWidget* buildFilterStrip();
    void layoutButtons();
    void InitRoomStateForm();
    void applyRights();
    void offWhileWindowsAbsent();
    void mainMessage(int aId, const QVariant& aValue);
    void listMessage(const TBackgroundTask& aTask, int aId, const QVariant& aValue);
    void filterMessage(int aId, const QVariant& aValue);
    void applyListLabels();
    void setRoomMode(bool aRooms);
    void restoreInputFocus();
    void raiseClassicCashier() const;
    // oCashier: the classic cashier's bill is one of them.
    bool busyWindowShowing(bool* oCashier = nullptr) const;
    bool lockWindowExists() const;
    QString programFolder() const;
    QString storedStateFile() const;
    QString gridLayoutFile(bool aPriorQueue) const;
    void readStoredState();
    void writeStoredState() const;
    void paintTile(QPainter& aPainter, int aIndex, const QRect& aRect, bool aSelected) const;

    std::unique_ptr<IRoomTileHost> m_tileHost;
    TRoomTileActions* m_tileActions = nullptr; // a child of the board
    QObject* m_tileDrop = nullptr;
    QObject* m_deviceCommands = nullptr;
    TPriorQueueView* m_priorView = nullptr;
    std::vector<TRoomDrawData> m_drawData;
    QColor m_roomCallColor;
    QString SelectJoinID;
    QString oNoPopedomMsg;
    bool FIsDraging = false;

    TRoomStateBoardLogic m_data;
    TRoomStateFrmLogic m_logic{m_data};
    TRoomStateTiles m_tiles;
    TRoomTileStyle m_style;
    // The tiles' last pictures; painting is const to the board.
    mutable TRoomTileCache m_tileCache;
    TRoomState m_roomState = TRoomState::rsRoom;
    QString m_curShopId;
    // Whether aName still runs within its bound; one past it is left to go stale (logged).
    bool taskStillWithinBound(const QString& aName, QDateTime& aStarted);
    QDateTime m_mainStarted, m_listStarted;
    QString m_thisShopId;
    QString m_billHint;
    QString m_memoCaption;
    bool IsAutoRefresh = true;
    bool IsNotCalcConsumeState = false;
    bool IsNotDrawItem = false;
    bool FRoomUpdateResize = false;
    bool IsShowStateHintForm = false;
    bool IsStopAutoDispatch = false;
    bool IsGridShowTurns = false;
    int m_refreshSecond = 30;
    int FCurrentSelectIndex = -1;
    int FLastRoomCount = 0;
    int FLastHandBrandCount = 0;
    QString FormatDefaultQueueGoodsId;
    QString FormatDefaultTeaTypeForSql;
    QString FormatDefaultGoodsForSql;

    QWidget* pnlConsume = nullptr;
    QCheckBox* cbOnlySelectRoom = nullptr;
    QCheckBox* cbIsOnlyShowWait = nullptr;
    QCheckBox* cbIsOnlyShowOverTime = nullptr;
    QCheckBox* cbFilterMinister = nullptr;
    QPushButton* bbtnOpenTag = nullptr;
    QWidget* pnlTag = nullptr;
    QPlainTextEdit* mmTag = nullptr;
    QPushButton* bbtnSpeak = nullptr;
    QPushButton* bbtnClearTag = nullptr;
    QPushButton* bbtnCloseTag = nullptr;
    QWidget* pnlConsumeFilter = nullptr;
    QTabWidget* pgcPriorQueueWorker = nullptr;
    TDataSetGrid* cxgrdbtblvwMain = nullptr;
    TDataSetGrid* cxgrdbtblvwPriorQueueWorker = nullptr;
    QWidget* pnlRoom = nullptr;
    QLineEdit* edtSwipeCard = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblAmount = nullptr;
    QLabel* lblShop = nullptr;
    QLabel* lblRoomFree = nullptr;
    QLabel* lblRoomUse = nullptr;
    QLabel* lblHandBrandFree = nullptr;
    QLabel* lblHandBrandUse = nullptr;
    QRadioButton* rbRoom = nullptr;
    QRadioButton* rbHandBrand = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnClose = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnCheckOut = nullptr;
    QPushButton* bbtnFastInvoice = nullptr;
    QPushButton* bbtnClient = nullptr;
    QPushButton* bbtnSupplement = nullptr;
    QPushButton* bbtnMemberAmply = nullptr;
    QPushButton* bbtnReceiveBrowse = nullptr;
    QPushButton* bbtnClientFind = nullptr;
    QPushButton* bbtnInputWorker = nullptr;
    QPushButton* btnOpenCheckout = nullptr;
    QPushButton* btnLock = nullptr;
    QPushButton* btnHandleOnlineDestine = nullptr;
    QGridLayout* m_buttonGrid = nullptr;
    TTileList* lvRoom = nullptr;
    QWidget* pnlFilter = nullptr;
    QLabel* lblRoomState = nullptr;
    QLabel* lblFloor = nullptr;
    QLabel* lblType = nullptr;
    QListWidget* chklstState = nullptr;
    QListWidget* chklstFloor = nullptr;
    QListWidget* chklstType = nullptr;
    QWidget* pnlHandBrand = nullptr;
    QListWidget* lstHandBrandState = nullptr;
    QCheckBox* chkIsTakeFirst = nullptr;
    QCheckBox* chkIsGroupID = nullptr;
    QWidget* pnlWorkerQueue = nullptr;
    TWorkerQueuePanel* m_queuePanel = nullptr;
    QLineEdit* edtSearchWorkerID = nullptr;
    QLabel* lblWorkerInfo = nullptr;
    QSplitter* splitterLeft = nullptr;
    QSplitter* splitterQueue = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* tmrRoomCallColor = nullptr;
    QTimer* PostMessageTimer = nullptr;
    QTimer* tmrDoubleClick = nullptr;
};
