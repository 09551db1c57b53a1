#pragma once

#include "BaseFrm.h"
#include "ShowWorkerLogic.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class TDataSetGrid;

// "展示员工编辑": one tab per showcase type with its workers, edited on the window and saved
// together; the batch panel adds many workers to a type at once.
class TShowWorkerForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TShowWorkerForm(QWidget* parent = nullptr);
    ~TShowWorkerForm() override;

    // False when no showcase type is set up: the window is not to be opened.
    bool Usable() const { return m_usable; }
    int exec() override;

    void bbtnAddClick();
    void bbtnDeleteClick();
    void bbtnCancelClick();
    // True when saved.
    bool bbtnSaveClick();
    void bbtnRefreshClick();
    void btnBatchAddClick();
    // The batch panel's "确定": true when rows were added.
    bool btnBatchOkClick();
    // ">", ">>", "<", "<<".
    void MoveChecked(bool aToChosen);
    void MoveAll(bool aToChosen);

    TShowWorkerLogic& Logic() { return m_logic; }

    QComboBox* cbbShop = nullptr;
    QTabBar* tabTypes = nullptr;
    TDataSetGrid* grdShowWorker = nullptr;
    QComboBox* cbbWorker = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnCancel = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* btnBatchAdd = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlAWoke = nullptr;
    // The batch panel.
    QFrame* pnlBatch = nullptr;
    QComboBox* cbbBatchType = nullptr;
    QComboBox* cbbBatchShop = nullptr;
    QListWidget* lstWorkers = nullptr;
    QListWidget* lstChosen = nullptr;
    QPushButton* btnBatchOk = nullptr;
    QPushButton* btnBatchClose = nullptr;

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void showRow();
    void refreshGrid();
    void setBatchOpen(bool aOpen);
    void applyOwnShop();
    void resetBatchLists();
    void takeWorker();
    void takeRemark();

    TShowWorkerLogic m_logic;
    bool m_usable = false;
};
