#pragma once

#include "BaseFrm.h"
#include "WorkerSkillLogic.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "技师技能查询管理": which items a queue technician can and cannot do.
class TWorkerSkillForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerSkillForm(QWidget* parent = nullptr);

    // The technician by his worker number (the archive number found for it is kept).
    void SetWorkerID(const QString& aWorkerID);

    void LoadQueueWorkers();
    void LoadSkills();
    // Enter in the search box.
    void FindWorker();
    void SaveData();
    // The list buttons: one or all items to "不会做的项目" or back.
    void AddClick(bool aAll);
    void DeleteClick(bool aAll);

    TWorkerSkillLogic& Logic() { return m_logic; }

    QComboBox* cxLookupComboBoxWorker = nullptr;
    QLineEdit* edtSearch = nullptr;
    TDataSetGrid* grdCanGoods = nullptr;
    TDataSetGrid* grdCannotGoods = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnAddAll = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnDeleteAll = nullptr;
    QPushButton* btnSave = nullptr;
    QFrame* pnlSaved = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void fillChooser();
    void chooseWorker(const QString& aArchivesID);
    void refreshLists();
    // The dataset's cursor put on the grid's current row.
    static void followGrid(TDataSetGrid* aGrid);

    TWorkerSkillLogic m_logic;
    QString FWorkerID;
    bool m_shown = false;
};
