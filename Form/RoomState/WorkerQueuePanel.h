#pragma once

#include "QueueCommands.h"
#include "QueueGrid.h"
#include "QueuePanelHost.h"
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
class TConsumeLinesView;
class TDataSetGrid;
class TMergedCellGrid;
class TPriorQueueView;
class TQueueMenu;
class TReport;
class TRoomStateBoardLogic;
class TWorkerOutLeaveWatch;
struct TWorkerQueueFilter;

// The technician panel of the room state board: the queue grid by headship with its legend
// and marks, the command line, the open consumption lines with their remaining time and the
// prior queue, and the queue menus with the operations they start.
class TWorkerQueuePanel : public QWidget, private QueueCommands::IQueueBoard
{
    Q_OBJECT
    friend class TQueueMenu;

public:
    TWorkerQueuePanel(TRoomStateBoardLogic& aLogic, TQueuePanelHost aHost, QWidget* parent = nullptr);
    // The grid, its legend and menus alone, for a board that shows the open lines and the
    // prior queue beside its tiles (the classic board): the panel builds no pages and no
    // command line, and its dispatch and pre-arrangement go to the board's prior queue.
    TWorkerQueuePanel(TRoomStateBoardLogic& aLogic, TQueuePanelHost aHost,
                      TPriorQueueView& aBoardPrior, QWidget* parent = nullptr);
    ~TWorkerQueuePanel() override;

    bool IsGridOnly() const { return m_gridOnly; }

    // Rebuilds the grid from the loaded datasets.
    void DrawGrid(const TWorkerQueueFilter& aFilter);
    // The states with their counts above the grid, as the board last read them.
    void RefreshLegend();
    QLabel* QueueLegendLabel() const { return lblQueueLegend; }
    void RedrawGrid();
    // The calculation of freshly loaded consumption lines.
    void CalculateLines(TClientDataSet& aLines);
    void FilterConsumeState();
    void BuildPriorQueue();
    void ShowStateHint(const QString& aId, int aKind);
    // Writes the open lines and the grid picture into the user's documents folder.
    void SaveConsumeDataToFile();
    void WorkerQueueToJPG();
    // The queue picture through the report "Report\WorkerQueue.fr3", in its preview.
    void PrintWorkerQueue();
    // "过滤房间": the room tiles of the pressed technician's rooms.
    void FilterRoomByWorkerID();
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
    QMenu* QueueMenu() const;
    TDataSetGrid* ConsumeGrid() const;
    TDataSetGrid* PriorGrid() const;
    TConsumeLinesView* Lines() const { return m_lines; }
    TPriorQueueView* Prior() const { return m_prior; }
    TWorkerOutLeaveWatch& OutLeaveWatch() const { return *m_outLeave; }
    QueueCommands::TQueueOperations& Operations() { return *m_ops; }
    // The technician of the last pressed cell.
    void SetPressedCell(int aCol, int aRow);
    QString PressedWorkerNumber() const;
    QString PressedHeadShipId() const;
    // Runs the command line's Enter (nothing on a grid-only panel).
    void CommandEnter();
    QString FilterText() const;
    // "姓名:" + name + "  手机号:" + phone of a technician by archive id; empty when unknown.
    static QString WorkerStatusText(TClientDataSet& aWorkers, const QString& aArchivesId);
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
    // Opens the dispatch window for waiting lines of the prior queue (kind 0..3); aCaption
    // is the window's room text (the kind's text when empty).
    void DispatchPriorQueueWorker(int aKind, const QString& aKey, const QString& aRoomId,
                                  const QString& aCaption = QString());
    QAction* Item(const QString& aName) const;
    // Shows the prepared queue print; the report preview when empty. Tests look at it.
    std::function<void(TReport& aReport)> ShowReport;
    // The technician number typed on the grid, and the timer's look-up of it.
    TWorkerSearchKeys SearchKeys;
    void SearchWorkerTick();

    // The tabs of the open lines and the waiting list under the queue; null when the board
    // keeps its own.
    QTabWidget* LinePages() const { return pgcPriorQueueWorker; }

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
    bool CheckAutoPriorQueue(const QString& aArchivesId, const QString& aHeadShipId) override;

    void paintCellMarks(QPainter& aPainter, int aCol, int aRow, const QRect& aRect);
    void onPressed(int aCol, int aRow, Qt::MouseButton aButton, bool aDouble);
    void onKey(QKeyEvent* aEvent);
    void commandKey(QKeyEvent* aEvent);
    void fillHeadShipRadio();
    bool pressedInQueue(QString& oArchivesId, QString& oHeadShipId);
    void remind(bool aHasten);
    void build(TPriorQueueView* aBoardPrior);

    TRoomStateBoardLogic& m_logic;
    TQueuePanelHost m_host;
    std::unique_ptr<QueueCommands::TQueueOperations> m_ops;
    std::unique_ptr<TWorkerOutLeaveWatch> m_outLeave;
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
    bool m_gridOnly = false;
    QString SearchWorkerId;
    QTimer* tmrSearchWorker = nullptr;

    TMergedCellGrid* advsgMain = nullptr;
    QWidget* pnlCommand = nullptr;
    QLineEdit* edtCommandValue = nullptr;
    QWidget* rgHeadShipWorkerCommand = nullptr;
    QGridLayout* m_radioLayout = nullptr;
    QButtonGroup* m_radioGroup = nullptr;
    QTabWidget* pgcPriorQueueWorker = nullptr;
    TConsumeLinesView* m_lines = nullptr;
    TPriorQueueView* m_prior = nullptr;
    QLabel* lblWorkerInfo = nullptr;
    QLabel* lblQueueLegend = nullptr;
    TQueueMenu* m_menu = nullptr;
};
