/*
 * Declares a list window whose two tickable dates and shop box are the filter for LoadList, which
 * the overridden LoadData also calls.
 */
#pragma once

#include "WorkerFormParts.h"

class QCheckBox;
class QDateEdit;
class TCheckComboBox;

// "员工工作调动管理": the transfers of a period and of the chosen shops.
class TWorkerRedeployForm : public WorkerFormParts::TWorkerRecordListForm
{
    Q_OBJECT
public:
    explicit TWorkerRedeployForm(QWidget* parent = nullptr);

    void LoadList();
    void LoadData() override { LoadList(); }
    void AddClick() override;
    void EditClick() override;
    bool DeleteClick() override;

    QCheckBox* chkStart = nullptr;
    QCheckBox* chkEnd = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    TCheckComboBox* cxccbShop = nullptr;

private:
    // They hold the tick and date widgets that the start and end pointers above refer to.
    WorkerFormParts::TPeriodBound m_start;
    WorkerFormParts::TPeriodBound m_end;
};
