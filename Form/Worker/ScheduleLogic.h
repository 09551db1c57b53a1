#pragma once

#include "RecordFormLogic.h"

#include <functional>

// "班次管理": the shifts of the chosen shop on one window. A new shift is on duty from 08:00
// (to 17:00 with an outing window 17:00-19:00 in scheduled mode); names repeat nowhere in the
// list and ids hold no sign of the templates' shift lists; a deletion reaches the server at
// once, which keeps a shift a roster or custom shift still names.
class TScheduleLogic : public TRecordEditorLogic
{
public:
    TScheduleLogic();

    // The shop whose rows are shown (the window's shop combo); empty on a station of no shop.
    std::function<QString()> Shop;
    // Scheduled mode (AttendanceMode): shifts carry an off-duty time and an outing window.
    bool Scheduled = false;

    TClientDataSet cdsShop{QStringLiteral("cdsShop")};
    TClientDataSet cdsScheduleTime{QStringLiteral("cdsScheduleTime")};

    // "删除(&D)": asks "您真的要删除该记录吗？"; Yes deletes the current shift on the server and
    // reads the rows again, a refusal shows "删除失败！" and the server's reason. True when
    // deleted.
    bool DeleteOnServer();

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void FillDefaults(TClientDataSet& aRows) override;
    QString Refusal() override;
    void Saved() override;
    void RowsLoaded() override;

private:
    QString shop() const { return Shop ? Shop() : QString(); }
};

// "考勤时段管理": the attendance time periods of the chosen shop; new periods carry temporary
// keys from -10000 and take the server's at the save; a deletion is sent with the next save.
class TScheduleTimeLogic : public TRecordEditorLogic
{
public:
    TScheduleTimeLogic();

    std::function<QString()> Shop;
    TClientDataSet cdsShop{QStringLiteral("cdsShop")};

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void FillDefaults(TClientDataSet& aRows) override;
    void GiveKeys() override;
    void Saved() override;
    void RowsLoaded() override;

private:
    QString shop() const { return Shop ? Shop() : QString(); }
};
