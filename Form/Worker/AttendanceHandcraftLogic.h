#pragma once

#include "RecordFormLogic.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>

// "手工考勤编辑": one attendance row typed in or corrected by hand. A new row is marked
// F_ISHANDCRAFT 1, takes the shop's key at its save, and finds its shift and due time in the
// worker's roster of the row's own date. After a save the worker's hang tag may follow the
// row: on duty takes it off, off duty puts it on.
class TAttendanceHandcraftLogic
{
public:
    TAttendanceHandcraftLogic();

    TClientDataSet cdsAttendanceHandcraft{QStringLiteral("cdsAttendanceHandcraft")};
    // Copies of the shared lists: shifts (F_ID, F_NAME, F_TIME, F_TYPE), workers, shops, and
    // the two-row on/off list (0 "下班", 1 "上班").
    TClientDataSet cdsScheduleClone{QStringLiteral("cdsScheduleClone")};
    TClientDataSet cdsWorker{QStringLiteral("cdsWorker")};
    TClientDataSet cdsShop{QStringLiteral("cdsShop")};
    TClientDataSet cdsOnDuty{QStringLiteral("cdsOnDuty")};

    // The row to edit; empty: a new row (key "-10000", now, on duty, "正常").
    void SetAutoID(const QString& aAutoID);
    QString AutoID() const { return m_autoID; }
    // Leaving the worker: the shift of the row's date in the worker's roster (empty when none)
    // and, when that shift is known, the due time on that date at the shift's time.
    void FillTodayShift();
    bool HasChanges() const;

    enum class TResult
    {
        NothingChanged,
        Refused,
        Saved,
    };
    // "确 定": "没有更改数据!" or "保存失败:" + the server's message; saved, the hang tag
    // follows when aUpdateQueue.
    TResult SaveManualAttendance(bool aUpdateQueue);

private:
    QString m_autoID;
    TNewRowKeys m_keys;
};
