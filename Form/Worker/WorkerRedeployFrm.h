#pragma once

#include "BaseFrm.h"
#include "WorkerFormParts.h"
#include "dataset/ClientDataSet.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "员工工作调动管理": the transfers of a period and of the chosen shops.
class TWorkerRedeployForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerRedeployForm(QWidget* parent = nullptr);

    void LoadList();
    void AddClick();
    void EditClick();
    // Asks first; true when the transfer was deleted.
    bool DeleteClick();

    TClientDataSet& Rows() { return m_rows; }
    QCheckBox* chkStart = nullptr;
    QCheckBox* chkEnd = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    TDataSetGrid* grid = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;

private:
    WorkerFormParts::TPeriodBound m_start;
    WorkerFormParts::TPeriodBound m_end;
    TClientDataSet m_rows;
};
