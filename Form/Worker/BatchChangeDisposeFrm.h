#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "批量修改排班": one shift on one day for a list of workers, written into the rows the
// roster window shows; nothing is saved until the user saves there.
class TBatchChangeDisposeForm : public TBaseForm
{
    Q_OBJECT
public:
    // (worker numbers, day of the month, shift id): what the roster window does with them.
    using Target = std::function<void(const QStringList&, int, const QString&)>;
    explicit TBatchChangeDisposeForm(QWidget* parent = nullptr);

    void SetTarget(Target aTarget) { m_target = std::move(aTarget); }
    // The month the roster window shows; a date outside it is refused.
    void SetMonth(const QDate& aMonth) { m_month = aMonth; }
    void Load();
    void FindClick();
    // "应用" and "确定"; false when refused.
    bool ApplyClick();

    QDateEdit* deDate = nullptr;
    QComboBox* cbQuick = nullptr;
    QLineEdit* edtWorkerID = nullptr;
    QComboBox* cbShift = nullptr;
    QLabel* lblTime = nullptr;
    TDataSetGrid* grid = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnApply = nullptr;

private:
    void applyQuick();
    TClientDataSet m_shifts, m_workers, m_chosen;
    Target m_target;
    QDate m_month;
};
