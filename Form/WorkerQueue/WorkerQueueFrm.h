#pragma once

#include "BaseFrm.h"
#include "WorkerQueueBoardLogic.h"
#include "WorkerQueueGridView.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class TDataSetGrid;
class TMergedCellGrid;
class TReport;
class QDialog;
class QFrame;

// "员工排钟": the technician queue of the current shop, one block of grid rows per headship,
// every technician in the cell of his place with his state's colour; its print and export;
// the history of the queue's rewrites with the before and after pictures compared; the raw
// queue (F12) and the index model of the dynamic queue (F11). The window holds the controls;
// TWorkerQueueBoardLogic loads, decides and lays out.
class TWorkerQueueForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerQueueForm(QWidget* parent = nullptr);
    ~TWorkerQueueForm() override;

    TWorkerQueueBoardLogic& Logic() { return m_logic; }
    const TWorkerQueueGridView& Board() const { return *m_board; }
    const TWorkerQueueGridView& BeforeGrid() const { return *m_before; }
    const TWorkerQueueGridView& AfterGrid() const { return *m_after; }

    // The handlers, public so that tests drive them as the keys and clicks do.
    void FormKeyDown(int aKey);
    void pgcWorkerQueueChange(int aIndex);
    void rbOldIndexClick();
    void chkManClick();
    void chkWomanClick();
    void bbtnPrinTFormClick();
    void bbtnExcelClick();
    void advsgMainSearchFooterAction();
    void bbtnRefreshClick();
    void lvRecordsClick(int aRow);
    void rbHistoryOrderClick();
    void bbtnCopyToQueueClick();
    // Editing, ordering and saving (WorkerQueueFrmEdit.cpp).
    void bbtnBeginClick();
    void bbtnInputClick();
    void bbtnSortClick();
    void bbtnSaveClick();
    void chkDeleteWorkerClick();
    void chkChangeScheduleClick();
    void bbtnClearDimissionClick();
    void bbtnLeaveClick();
    void bbtnCustomDisposeClick();
    void bbtnStartClick();
    void bbtnCloseClick();
    void btnStartCombineScheduleClick();
    void btnCancelCombineScheduleClick();
    void btnCheckScheduleClick();
    void cbHistoryClick();
    void rbTodayClick();
    // A click on a grid cell in one of the two click modes.
    void advsgMainClickCell(int aCol, int aRow);
    // A drag from one cell to another: aSwap for any button but the left one.
    void DragQueueWorker(const QPoint& aFrom, const QPoint& aTo, bool aSwap);
    // The close question; false keeps the window open.
    bool FormCloseQuery();
    // The unattended day start of the background service.
    bool AutoWorkerQueue(QString& oMsg);
    // Adds a technician (archive id) to a headship's queue; the pickers call it.
    bool AppendData(const QString& aWokerSysID, const QString& aHeadShipID);

    // Runs a modal window (the pickers, leave, custom shifts); exec() when empty. Tests
    // answer it.
    std::function<int(QDialog& aDialog)> RunModal;

    // Redraws the board from the live queue at the window's width.
    void DrawQueueGrid();
    // Compares the shown pictures and draws both history grids.
    void DrawHistory();

    // Shows the prepared print; the report preview when empty. Tests look at it.
    std::function<void(TReport& aReport)> ShowReport;
    // The export's file, empty when cancelled; a save dialog when empty.
    std::function<QString(const QString& aDefaultName, const QString& aFilter)> ChooseExportFile;

    QTabWidget* pgcWorkerQueue = nullptr;
    TMergedCellGrid* advsgMain = nullptr;
    QGroupBox* rgOrder = nullptr;
    QRadioButton* rbOldIndex = nullptr;
    QRadioButton* rbNewIndex = nullptr;
    QCheckBox* chkMan = nullptr;
    QCheckBox* chkWoman = nullptr;
    QPushButton* bbtnPrinTForm = nullptr;
    QPushButton* bbtnExcel = nullptr;
    QLineEdit* edtSearch = nullptr;
    TDataSetGrid* dbgWorkerIndex = nullptr;
    QComboBox* cbShop = nullptr;
    QDateEdit* dtpHistory = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QTreeWidget* lvRecords = nullptr;
    QGroupBox* rgHistoryOrder = nullptr;
    QRadioButton* rbHisOldIndex = nullptr;
    QRadioButton* rbHisNewIndex = nullptr;
    QPushButton* bbtnCopyToQueue = nullptr;
    TMergedCellGrid* advsgBefore = nullptr;
    TMergedCellGrid* advsgAfter = nullptr;
    TDataSetGrid* dbgWorkerQueue = nullptr;
    QWidget* pnlTools = nullptr;
    QPushButton* bbtnBegin = nullptr;
    QPushButton* bbtnInput = nullptr;
    QPushButton* bbtnSort = nullptr;
    QPushButton* bbtnSave = nullptr;
    QCheckBox* chkDeleteWorker = nullptr;
    QCheckBox* chkChangeSchedule = nullptr;
    QComboBox* cbSchedule = nullptr;
    QPushButton* bbtnLeave = nullptr;
    QPushButton* bbtnClearDimission = nullptr;
    QPushButton* bbtnCustomDispose = nullptr;
    QCheckBox* chkSyncPlan = nullptr;
    QPushButton* bbtnExit = nullptr;
    QLabel* lblHint = nullptr;
    QCheckBox* chkBySchedule = nullptr;
    QCheckBox* chkClearAll = nullptr;
    QCheckBox* cbHistory = nullptr;
    QCheckBox* chkReverse = nullptr;
    QCheckBox* chkByPrevious = nullptr;
    QCheckBox* chkByNamedAdded = nullptr;
    QRadioButton* rbToday = nullptr;
    QRadioButton* rbTomorrow = nullptr;
    QPushButton* btnCheckSchedule = nullptr;
    QFrame* pnlStart = nullptr;
    QLabel* lblStartPeriod = nullptr;
    QPushButton* bbtnStart = nullptr;
    QPushButton* bbtnClose = nullptr;
    QFrame* pnlCombine = nullptr;
    QRadioButton* rbMorning = nullptr;
    QRadioButton* rbNight = nullptr;
    QCheckBox* chkReviseSchedule = nullptr;
    QCheckBox* chkNotAddClock = nullptr;
    QPushButton* btnStartCombineSchedule = nullptr;
    QPushButton* btnCancelCombineSchedule = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildBoardPage(QWidget* aPage);
    void buildEditBar(QWidget* aPage, QLayout* aInto);
    void buildPanels(QWidget* aPage);
    void connectEditing();
    void setupEditing();
    void readChoices();
    void afterEdit();
    void setArranging(bool aOn);
    void boardEnabled(bool aOn);
    int runModal(QDialog& aDialog);
    void onGridPressed(int aCol, int aRow, Qt::MouseButton aButton, bool aDouble);
    void onGridReleased(int aCol, int aRow, Qt::MouseButton aButton);
    void buildHistoryPage(QWidget* aPage);
    void FormCreate();
    void fillRecordList();
    void showRawData(bool aShow);
    QString programFolder() const;

    TWorkerQueueBoardLogic m_logic;
    std::unique_ptr<TWorkerQueueGridView> m_board;
    std::unique_ptr<TWorkerQueueGridView> m_before;
    std::unique_ptr<TWorkerQueueGridView> m_after;
    QWidget* tsData = nullptr;
    bool m_created = false;
    // The drag: the pressed cell (FromCol, FromRow) and whether it swaps.
    QPoint m_from{-1, -1};
    bool IsOnlyChange = false;
    bool m_dragging = false;
    bool m_closeAnswered = false;
};
