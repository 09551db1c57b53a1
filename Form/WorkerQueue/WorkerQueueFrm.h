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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildBoardPage(QWidget* aPage);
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
};
