#pragma once

#include "WorkerQueueTimeSetupFrm.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimeEdit;
class TCheckComboBox;

// "自动整理时间设置": the shop's time points of the daily queue re-arrangement, each with the
// options the background service runs it with.
class TAutoWorkerQueueTimeForm : public TWorkerQueueTimeSetupForm
{
    Q_OBJECT
public:
    explicit TAutoWorkerQueueTimeForm(QWidget* parent = nullptr);

    QLineEdit* edtName;
    QTimeEdit* tmeTime;
    QComboBox* cbbWorkerQueueType;
    TCheckComboBox* cbbZeroClearing;
    QCheckBox* chkIsClearAllRecord;
    QCheckBox* chkIsBySchedule;
    QCheckBox* chkIsCheckSchedule;
    QCheckBox* chkFilterOverTime;
    QCheckBox* chkIsScheduleToDispose;
    QCheckBox* chkIsTomorrow;

protected:
    void showRow(const QString& aId) override;

private:
    struct Flag
    {
        QCheckBox* box;
        QString field;
    };
    QList<Flag> m_flags;
};
