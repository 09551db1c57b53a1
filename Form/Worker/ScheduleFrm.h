#pragma once

#include "RecordForms.h"
#include "ScheduleLogic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "班次管理": the shifts of the shop chosen in cxlcbShopId, under their list.
class TScheduleForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit TScheduleForm(QWidget* parent = nullptr);
    ~TScheduleForm() override;

    TScheduleLogic& Logic() { return static_cast<TScheduleLogic&>(EditorLogic()); }

    // "新增(&A)": a shift whose id the user types.
    void AppendSchedule();
    // "保存(&S)": an empty id is asked for first. True when saved.
    bool SaveSchedules();
    // "删除(&D)": at once on the server.
    bool DeleteSchedule();

    QComboBox* cxlcbShopId = nullptr;
    QLineEdit* dbeName = nullptr;
    QComboBox* cbbType = nullptr;
    QLineEdit* dbeTime = nullptr;
    QLineEdit* dbeTimeOff = nullptr;
    QLineEdit* dbeDistanceMinute = nullptr;
    QLineEdit* dbeOutTime = nullptr;
    QLineEdit* dbeOutTimeOff = nullptr;
    QLineEdit* dbeOutDistanceMinute = nullptr;
    QLineEdit* dbeWorkerQueueSchedule = nullptr;
    QComboBox* lcbbScheduleTime = nullptr;
    QLineEdit* dbeQueueIndex = nullptr;
    QComboBox* lcbbShop = nullptr;
    QLineEdit* dbeRemark = nullptr;
    QLabel* lblTime = nullptr;

protected:
    QWidget* NewRowFocus() const override;

private:
    // In manual-shift mode only a "上下班" shift shows its off-duty time.
    void showType();
};

// "考勤时段管理": the attendance time periods of the shop chosen in cxlcbShopId.
class TScheduleTimeForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit TScheduleTimeForm(QWidget* parent = nullptr);
    ~TScheduleTimeForm() override;

    TScheduleTimeLogic& Logic() { return static_cast<TScheduleTimeLogic&>(EditorLogic()); }

    // "保存(&S)": a period without a name is asked for first (while rows remain).
    bool SaveScheduleTimes();

    QComboBox* cxlcbShopId = nullptr;
    QLineEdit* dbeName = nullptr;
    QLineEdit* dbeOnStart = nullptr;
    QLineEdit* dbeOnEnd = nullptr;
    QLineEdit* dbeOffStart = nullptr;
    QLineEdit* dbeOffEnd = nullptr;
    QLineEdit* dbeOnCostMinute = nullptr;
    QLineEdit* dbeOffCostMinute = nullptr;
    QComboBox* lcbbShop = nullptr;

protected:
    QWidget* NewRowFocus() const override;
};
