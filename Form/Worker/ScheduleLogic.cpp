/*
 * Fills in what the shared record editor leaves open for two lists, the shifts and the attendance
 * periods. Each class gives TRecordEditorLogic a setup, reads and saves its rows through
 * TScheduleRuleClient for the shop that shop() returns, sets the defaults of a new row and titles
 * the columns. After a change has reached the server, Saved replaces the matching shared list in
 * TCdsDSSM. That list is read for RecordFrame::StationShop(), which need not be the shop being
 * edited.
 */
#include "ScheduleLogic.h"

#include "AppInfo.h"
#include "DefineUnt.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ScheduleRuleClient.h"
#include "queue/AttendanceAdminLogic.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

TRecordEditorLogic::TSetup scheduleSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsSchedule"_s;
    s.keyField = u"F_ID"_s;
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Silent;
    s.errorText = u"有错误产生，请检查！"_s;
    s.errorIcon = MB::ICONINFORMATION;
    s.reloadAfterSave = true;
    s.required = {{u"F_NAME"_s, u"名称"_s}, {u"F_TYPE"_s, u"类型"_s}};
    return s;
}

TRecordEditorLogic::TSetup scheduleTimeSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsScheduleTime"_s;
    s.keyField = u"F_AUTOID"_s;
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Silent;
    s.errorText = u"有错误产生，请检查！"_s;
    s.errorIcon = MB::ICONINFORMATION;
    s.reloadAfterSave = true;
    s.required = {{u"F_ONSTARTTIME"_s, u"上班开始时段"_s}, {u"F_ONENDTIME"_s, u"上班结束时段"_s}};
    // Goes together with GiveKeys below, which issues F_AUTOID. The shift setup leaves this flag
    // alone because a shift's F_ID is typed by the user.
    s.serverKeys = true;
    return s;
}

// The member pointer picks the shared list. When that list is missing or closed, aInto is left as
// it was, so the window still opens but its lookup has no rows.
void scCopyShared(TClientDataSet& aInto, TClientDataSet* TCdsDSSM::*aMember)
{
    if (const TClientDataSet* shared = CdsDataSet(aMember); shared && shared->Active())
        aInto.SetData(shared->Data());
}

// The clock windows and the rosters read the shared lists: they see a save at once.
void scRefreshShared(TClientDataSet* TCdsDSSM::*aMember, const OleVariant& aRows)
{
    // Only the list's existence is tested, not whether it is open: a closed list is filled too.
    // The old rows are dropped as a whole and not merged, so a deleted record disappears here as
    // well.
    if (TClientDataSet* shared = CdsDataSet(aMember)) {
        shared->Close();
        shared->SetData(aRows);
    }
}

void scLabel(TClientDataSet& aRows,
             std::initializer_list<std::pair<const char16_t*, const char16_t*>> aLabels)
{
    // Looked up with FindField, so a label whose field the rows lack is skipped.
    for (const auto& [field, text] : aLabels)
        if (TField* f = aRows.FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(text));
}

} // namespace

TScheduleLogic::TScheduleLogic() : TRecordEditorLogic(scheduleSetup())
{
    scCopyShared(cdsShop, &TCdsDSSM::cdsShop);
    scCopyShared(cdsScheduleTime, &TCdsDSSM::cdsScheduleTime);
}

OleVariant TScheduleLogic::LoadRows()
{
    return TScheduleRuleClient().GetAll(shop());
}

TSaveAnswer TScheduleLogic::SaveRows(const OleVariant& aDelta)
{
    return SaveThrough(TScheduleRuleClient(), &TScheduleRuleClient::Save, aDelta);
}

void TScheduleLogic::FillDefaults(TClientDataSet& aRows)
{
    aRows.FieldByName(u"F_TYPE")->SetAsString(u"上班"_s);
    const auto time = [&](const char16_t* field, int hour) {
        // 1899-12-30 is day zero of TDateTime, so the value is a bare time of day: hour 8 becomes
        // 8/24 of a day with no date part. A time field the rows lack is skipped.
        if (TField* f = aRows.FindField(field))
            f->SetAsDateTime(
                TDateTime::fromDateTime(QDateTime(QDate(1899, 12, 30), QTime(hour, 0))));
    };
    time(u"F_TIME", 8);
    if (Scheduled) {
        time(u"F_TIMEOFF", 17);
        time(u"F_OUTTIME", 17);
        time(u"F_OUTTIMEOFF", 19);
    }
    // With no shop chosen F_SHOPID is not touched.
    if (const QString s = shop(); !s.isEmpty())
        aRows.FieldByName(u"F_SHOPID")->SetAsString(s);
    aRows.FieldByName(u"F_DISTANCEMINUTE")->SetAsInteger(60);
    aRows.FieldByName(u"F_OUTDISTANCEMINUTE")->SetAsInteger(10);
    aRows.FieldByName(u"F_QUEUEINDEX")->SetAsInteger(0);
}

// Returns the text of the first fault, or an empty string when the rows may be saved. In each row
// the name is tested before the id. Names are compared trimmed but with case: "A1" and "A1 "
// clash, "A1" and "a1" do not, and two blank names count as a repeat.
QString TScheduleLogic::Refusal()
{
    TClientDataSet& rows = Rows();
    // From the first row: the row whose name was seen before stays current.
    QSet<QString> names;
    rows.First();
    for (; !rows.Eof(); rows.Next()) {
        const QString name = rows.FieldByName(u"F_NAME")->AsString().trimmed();
        if (names.contains(name))
            return u"当前记录是重复的名称!请修改后再保存."_s;
        names.insert(name);
        if (const QString fault =
                AttendanceAdmin::ShiftIdFault(rows.FieldByName(u"F_ID")->AsString());
            !fault.isEmpty())
            return fault;
    }
    // Reached only when no row was refused; a refusal returns above and leaves the cursor on the
    // row to correct.
    rows.First();
    return {};
}

bool TScheduleLogic::DeleteOnServer()
{
    TClientDataSet& rows = Rows();
    if (!rows.Active() || rows.IsEmpty())
        return false;
    // No is the default button, so pressing Enter at once deletes nothing.
    if (MsgBox(u"您真的要删除该记录吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    if (!TScheduleRuleClient().DeleteByID(rows.FieldByName(u"F_ID")->AsString(), message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    // The server has deleted the shift but the local rows still hold it, so they are read again.
    // Saved is called by hand because this path does not go through SaveRows; without it the
    // shared list would go on offering the deleted shift.
    Load();
    Saved();
    return true;
}

void TScheduleLogic::Saved()
{
    // The rows are fetched while the argument is evaluated, before scRefreshShared closes the
    // list. If the call throws, the shared list is still open with its old rows.
    scRefreshShared(&TCdsDSSM::cdsSchedule,
                    TScheduleRuleClient().GetAll(RecordFrame::StationShop()));
}

void TScheduleLogic::RowsLoaded()
{
    // The title of F_TIME depends on Scheduled at this moment, so the mode has to be set before
    // the rows are loaded.
    scLabel(Rows(), {{u"F_ID", u"编号"},
                     {u"F_NAME", u"名称"},
                     {u"F_TYPE", u"类型"},
                     {u"F_TIME", Scheduled ? u"上班时间" : u"时间"},
                     {u"F_TIMEOFF", u"下班时间"},
                     {u"F_DISTANCEMINUTE", u"上下班最小间隔(分)"},
                     {u"F_OUTTIME", u"外出起始时间"},
                     {u"F_OUTTIMEOFF", u"外出截止时间"},
                     {u"F_OUTDISTANCEMINUTE", u"外出最小间隔(分)"},
                     {u"F_WORKERQUEUESHEDULEID", u"排钟班次"},
                     {u"F_SCHEDULETIMEAUTOID", u"考勤时段"},
                     {u"F_QUEUEINDEX", u"排钟序列"},
                     {u"F_SHOPID", u"店号"},
                     {u"F_REMARK", u"备注"}});
}

TScheduleTimeLogic::TScheduleTimeLogic() : TRecordEditorLogic(scheduleTimeSetup())
{
    scCopyShared(cdsShop, &TCdsDSSM::cdsShop);
}

OleVariant TScheduleTimeLogic::LoadRows()
{
    return TScheduleRuleClient().GetAllTime(shop());
}

TSaveAnswer TScheduleTimeLogic::SaveRows(const OleVariant& aDelta)
{
    return SaveThrough(TScheduleRuleClient(), &TScheduleRuleClient::SaveTime, aDelta);
}

void TScheduleTimeLogic::FillDefaults(TClientDataSet& aRows)
{
    const auto time = [&](const char16_t* field, int hour) {
        aRows.FieldByName(field)->SetAsDateTime(
            TDateTime::fromDateTime(QDateTime(QDate(1899, 12, 30), QTime(hour, 0))));
    };
    // The four times carry the same day. The off-duty window from 21:00 to 02:00 therefore runs
    // past midnight, which shows only in its end being smaller than its start; code comparing the
    // two must allow for that.
    time(u"F_ONSTARTTIME", 9);
    time(u"F_ONENDTIME", 14);
    time(u"F_OFFSTARTTIME", 21);
    time(u"F_OFFENDTIME", 2);
    if (const QString s = shop(); !s.isEmpty())
        aRows.FieldByName(u"F_SHOPID")->SetAsString(s);
    aRows.FieldByName(u"F_ONCOSTMINUTE")->SetAsInteger(5);
    aRows.FieldByName(u"F_OFFCOSTMINUTE")->SetAsInteger(5);
}

void TScheduleTimeLogic::GiveKeys()
{
    Keys().Issue(Rows(), u"F_AUTOID"_s, TNewRowKeys::AutoIDs(T_SCHEDULETIME));
}

void TScheduleTimeLogic::Saved()
{
    // As with the shifts, the new rows are read before the old list is closed.
    scRefreshShared(&TCdsDSSM::cdsScheduleTime,
                    TScheduleRuleClient().GetAllTime(RecordFrame::StationShop()));
}

void TScheduleTimeLogic::RowsLoaded()
{
    scLabel(Rows(), {{u"F_AUTOID", u"系统编号"},
                     {u"F_NAME", u"名称"},
                     {u"F_ONSTARTTIME", u"上班开始时段"},
                     {u"F_ONENDTIME", u"上班结束时段"},
                     {u"F_OFFSTARTTIME", u"下班开始"},
                     {u"F_OFFENDTIME", u"下班结束"},
                     {u"F_ONCOSTMINUTE", u"记上班迟到分钟"},
                     {u"F_OFFCOSTMINUTE", u"记下班早退分钟"},
                     {u"F_SHOPID", u"店号"}});
}
