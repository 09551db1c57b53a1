#pragma once

#include "QueueCommands.h"
#include "QueueGrid.h"
#include "RoomTileKeys.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTimer;
class TDataSetGrid;
class TMergedCellGrid;
class TRoomStateBoardLogic;
struct TWorkerQueueFilter;

// What the technician panel needs of its board.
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
};

// The technician panel of the room state board: the queue grid by headship with its legend
// and marks, the command line, the open consumption lines with their remaining time and the
// prior queue, and the queue menus with the operations they start.
class TWorkerQueuePanel : public QWidget, private QueueCommands::IQueueBoard
{
    Q_OBJECT
public:
    TWorkerQueuePanel(TRoomStateBoardLogic& aLogic, TQueuePanelHost aHost, QWidget* parent = nullptr);
    ~TWorkerQueuePanel() override;

    // Rebuilds the grid from the loaded datasets.
    void DrawGrid(const TWorkerQueueFilter& aFilter);
    void RedrawGrid();
    // The calculation of freshly loaded consumption lines.
    void CalculateLines(TClientDataSet& aLines);
    void FilterConsumeState();
    void BuildPriorQueue();
    void ShowStateHint(const QString& aId, int aKind);
    // Writes the open lines and the grid picture into the user's documents folder.
    void SaveConsumeDataToFile();
    void WorkerQueueToJPG();
    void PrintWorkerQueue();
    // Creation set-up of the menus and their rights.
    void InitQueueMenus();
    void ApplyQueueMenuRights();
    // The display order (0..3) as the order menu and the header cells set it.
    void SetGridShowWorkerType(int aType);
    int GridShowWorkerType() const { return m_filter.GridShowWorkerType; }
    // Highlights a technician (all headships when aHeadShipId is empty) and redraws.
    void HighlightWorker(const QString& aArchivesId, const QString& aHeadShipId);

    const QueueGrid::TLayout& Layout() const { return m_layout; }
    TMergedCellGrid* Grid() const { return advsgMain; }
    QLineEdit* CommandEdit() const { return edtCommandValue; }
    QWidget* CommandPanel() const { return pnlCommand; }
    QMenu* QueueMenu() const { return pmWorkerQueue; }
    TDataSetGrid* ConsumeGrid() const { return cxgrdbtblvwMain; }
    TDataSetGrid* PriorGrid() const { return cxgrdbtblvwPriorQueueWorker; }
    QueueCommands::TQueueOperations& Operations() { return *m_ops; }
    // The technician of the last pressed cell.
    void SetPressedCell(int aCol, int aRow);
    QString PressedWorkerNumber() const;
    QString PressedHeadShipId() const;
    // Runs the command line's Enter.
    void CommandEnter();
    QString FilterText() const { return m_lastFilter; }
    QLabel* WorkerInfoLabel() const { return lblWorkerInfo; }
    // After the board loaded its master data: the headship row of the command line.
    void RefreshMasterData();
    // Speaks the technicians on watch.
    void SpeakTheWatch();
    // The double click on an open line: dispatch, confirmation of a smart-box clock, or the
    // change of technician.
    void ConsumeLineDoubleClicked(int aRow);
    // Writes the current user into the line.
    bool TakeOverConsumeLine(const QString& aLineId);
    // Opens the dispatch window for waiting lines of the prior queue (kind 0..3).
    void DispatchPriorQueueWorker(int aKind, const QString& aKey, const QString& aRoomId);
    QAction* Item(const QString& aName) const { return m_items.value(aName); }
    // The technician number typed on the grid, and the timer's look-up of it.
    TWorkerSearchKeys SearchKeys;
    void SearchWorkerTick();

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    // IQueueBoard
    QString CurShopId() const override;
    QString StationShopId() const override;
    void PauseRefresh(bool aPause) override;
    void NotifyRooms() override;
    void Highlight(const QString& aArchivesId, const QString& aHeadShipId) override;
    void Reload() override;
    void Announce(const QString& aArchivesId, const QString& aHeadShipId) override;
    void OpenWorkerLeave(const QString& aArchivesId) override;
    void EndWorkerLeave(const QString& aNumber) override;
    void WorkerOutOrBack(const QString& aNumber, const QString& aScheduleId, bool aOut) override;
    void CheckAutoPriorQueue(const QString& aArchivesId, const QString& aHeadShipId) override;

    void buildMenus();
    QAction* addItem(QMenu* aMenu, const QString& aName, const QString& aCaption,
                     std::function<void()> aRun);
    // An item that opens a window another part of the station provides: disabled while no
    // such window is registered.
    QAction* addWindowItem(QMenu* aMenu, const QString& aName, const QString& aCaption,
                           const QString& aClassName);
    void paintCellMarks(QPainter& aPainter, int aCol, int aRow, const QRect& aRect);
    void onPressed(int aCol, int aRow, Qt::MouseButton aButton, bool aDouble);
    void onKey(QKeyEvent* aEvent);
    void commandKey(QKeyEvent* aEvent);
    void menuState(QueueCommands::TMenuItem aItem, const QString& aState, bool aCancel);
    void menuStateBySchedule(const QString& aState, bool aCancel);
    void menuQueueState(int aCount, const QString& aOperation, const QString& aQueueState);
    void menuTheWatch(bool aOnDuty, bool aHeadship, bool aAll);
    void fillHeadShipRadio();
    bool pressedInQueue(QString& oArchivesId, QString& oHeadShipId);
    void remind(bool aHasten);

    TRoomStateBoardLogic& m_logic;
    TQueuePanelHost m_host;
    std::unique_ptr<QueueCommands::TQueueOperations> m_ops;
    QueueGrid::TLayout m_layout;
    struct
    {
        bool IsSingleHeadship = false;
        QString SelectedHeadShipName;
        bool IsSingleWorkerRoom = false;
        QString SelectedWorkerRoomName;
        int GridShowWorkerType = 0;
    } m_filter;
    int FromCol = 0;
    int FromRow = 0;
    bool IsDrag = false;
    bool IsWorkerNamed = false;
    bool IsGridShowTurns = false;
    bool IsStopAutoDispatch = false;
    bool m_filterRunning = false;
    QString m_lastFilter;
    QString SearchWorkerId;
    QTimer* tmrSearchWorker = nullptr;

    TMergedCellGrid* advsgMain = nullptr;
    QWidget* pnlCommand = nullptr;
    QLineEdit* edtCommandValue = nullptr;
    QWidget* rgHeadShipWorkerCommand = nullptr;
    QGridLayout* m_radioLayout = nullptr;
    QButtonGroup* m_radioGroup = nullptr;
    QTabWidget* pgcPriorQueueWorker = nullptr;
    QWidget* pnlConsumeFilter = nullptr;
    QCheckBox* cbOnlySelectRoom = nullptr;
    QCheckBox* cbFilterMinister = nullptr;
    TDataSetGrid* cxgrdbtblvwMain = nullptr;
    TDataSetGrid* cxgrdbtblvwPriorQueueWorker = nullptr;
    QLabel* lblWorkerInfo = nullptr;
    QMenu* pmWorkerQueue = nullptr;
    QMenu* pmPriorWorkerQueue = nullptr;
    QHash<QString, QAction*> m_items;
};
