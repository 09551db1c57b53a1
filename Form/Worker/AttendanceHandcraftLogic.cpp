/*
 * Holds the one attendance row that is typed in or corrected by hand, from loading to saving.
 * SetAutoID opens the row and has to come first, since FillTodayShift and SaveManualAttendance
 * both work on cdsAttendanceHandcraft. Edits gather in that dataset's change log until the save
 * sends them as a delta and merges the log. The constructor fills the lists to choose from, and
 * FillTodayShift also reads the shift list for the due time.
 */
#include "AttendanceHandcraftLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AttendanceRuleClient.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// In either state the row holds input that is not posted yet, which ChangeCount alone would miss.
bool ahEditing(const TClientDataSet& ds)
{
    return ds.State() == dsEdit || ds.State() == dsInsert;
}

// The member pointer picks the shared list. If that list is missing or closed, an empty one with
// F_ID and F_NAME is created, so lookups still meet an open dataset. It has no F_TIME, so
// FillTodayShift must ask for that field with FindField.
void ahCopyShared(TClientDataSet& aInto, TClientDataSet* TCdsDSSM::*aMember)
{
    if (const TClientDataSet* shared = CdsDataSet(aMember); shared && shared->Active())
        aInto.SetData(shared->Data());
    if (!aInto.Active()) {
        aInto.AddFieldDef(u"F_ID"_s, ftString, 20);
        aInto.AddFieldDef(u"F_NAME"_s, ftString, 20);
        aInto.CreateDataSet();
    }
}

} // namespace

TAttendanceHandcraftLogic::TAttendanceHandcraftLogic()
{
    ahCopyShared(cdsScheduleClone, &TCdsDSSM::cdsSchedule);
    ahCopyShared(cdsWorker, &TCdsDSSM::cdsWorker);
    ahCopyShared(cdsShop, &TCdsDSSM::cdsShop);
    cdsOnDuty.AddFieldDef(u"F_ID"_s, ftInteger, 0);
    cdsOnDuty.AddFieldDef(u"F_NAME"_s, ftString, 10);
    cdsOnDuty.CreateDataSet();
    for (const auto& [id, name] : {std::pair{0, u"下班"_s}, std::pair{1, u"上班"_s}}) {
        cdsOnDuty.Append();
        cdsOnDuty.FieldByName(u"F_ID")->SetAsInteger(id);
        cdsOnDuty.FieldByName(u"F_NAME")->SetAsString(name);
        cdsOnDuty.Post();
    }
    cdsOnDuty.MergeChangeLog();
}

void TAttendanceHandcraftLogic::SetAutoID(const QString& aAutoID)
{
    m_autoID = aAutoID;
    m_keys.Reset();
    cdsAttendanceHandcraft.Close();
    // An empty id still goes to the server, as -10000, to bring the fields that the new row is
    // filled through.
    cdsAttendanceHandcraft.SetData(
        TAttendanceRuleClient().GetByAutoID(aAutoID.isEmpty() ? u"-10000"_s : aAutoID));
    if (!cdsAttendanceHandcraft.Active())
        cdsAttendanceHandcraft.Open();
    if (!aAutoID.isEmpty())
        return;
    TClientDataSet& r = cdsAttendanceHandcraft;
    // The new row stays in insert state, so HasChanges is true at once and the save has to post
    // it.
    r.Append();
    r.FieldByName(u"F_ID")->SetAsString(u"-10000"_s);
    r.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    r.FieldByName(u"F_ISONDUTY")->SetAsInteger(1);
    r.FieldByName(u"F_ISOUT")->SetAsInteger(0);
    r.FieldByName(u"F_ISHANDCRAFT")->SetAsInteger(1);
    r.FieldByName(u"F_STATE")->SetAsString(u"正常"_s);
    if (!gShopID.isEmpty())
        r.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
}

void TAttendanceHandcraftLogic::FillTodayShift()
{
    TClientDataSet& r = cdsAttendanceHandcraft;
    if (!r.Active() || (r.State() != dsInsert && r.IsEmpty()))
        return;
    const QString worker = r.FieldByName(u"F_WORKERID")->AsString().trimmed();
    if (worker.isEmpty())
        return;
    // The row's own date: a clocking entered for an earlier day keeps that day's shift.
    const TField* at = r.FieldByName(u"F_DATETIME");
    const QDate day = at->IsNull() ? Clock::currentDate() : at->AsDateTime().toDateTime().date();
    TClientDataSet roster;
    roster.SetData(TDisposeRuleClient().GetByIDDate(
        worker, TDateTime::fromDateTime(QDateTime(day, QTime(0, 0)))));
    QString shift;
    // The roster has a column for each day of the month: for 5 March the shift is read from F_5,
    // without a leading zero.
    if (roster.Active() && !roster.IsEmpty())
        if (const TField* f = roster.FindField(u"F_%1"_s.arg(day.day())))
            shift = f->AsString().trimmed();
    // Editing starts only after the roster is read, so leaving earlier keeps the row untouched.
    if (!ahEditing(r))
        r.Edit();
    if (shift.isEmpty())
        r.FieldByName(u"F_SCHEDULEID")->Clear();
    else
        r.FieldByName(u"F_SCHEDULEID")->SetAsString(shift);
    TClientDataSet shifts;
    // The clone has its own position, so Locate does not move cdsScheduleClone.
    shifts.CloneCursor(&cdsScheduleClone, true);
    if (!shift.isEmpty() && shifts.Locate(u"F_ID"_s, OleVariant(shift))) {
        const TField* time = shifts.FindField(u"F_TIME");
        // Only the time of day comes from F_TIME: a shift at 09:30 and a row of 5 March give 5
        // March 09:30.
        if (time && !time->IsNull())
            r.FieldByName(u"F_ONTIME")
                ->SetAsDateTime(TDateTime::fromDateTime(
                    QDateTime(day, time->AsDateTime().toDateTime().time())));
    }
}

bool TAttendanceHandcraftLogic::HasChanges() const
{
    const TClientDataSet& r = cdsAttendanceHandcraft;
    return r.Active() && (ahEditing(r) || r.ChangeCount() > 0);
}

// The order matters: the delta holds only posted changes, and the key must be in the row before
// the delta is taken.
TAttendanceHandcraftLogic::TResult
TAttendanceHandcraftLogic::SaveManualAttendance(bool aUpdateQueue)
{
    TClientDataSet& r = cdsAttendanceHandcraft;
    if (r.Active() && ahEditing(r))
        r.Post();
    if (!r.Active() || r.ChangeCount() == 0) {
        MsgBox(u"没有更改数据!"_s, MB::ICONINFORMATION);
        return TResult::NothingChanged;
    }
    m_keys.Issue(r, u"F_ID"_s, TNewRowKeys::ShopStringIDs(T_ATTENDANCE, gShopID));
    int errors = 0;
    QString message;
    TAttendanceRuleClient().Save(r.Delta(), errors, message);
    if (errors != 0) {
        MsgBox(u"保存失败:"_s + message, MB::ICONINFORMATION);
        // The change log is kept, so the next save sends the same changes again.
        return TResult::Refused;
    }
    // Merging sets the change count back to zero; saving again without edits returns
    // NothingChanged. The queue is touched only from here on, never for a refused row.
    r.MergeChangeLog();
    if (aUpdateQueue) {
        const QString worker = r.FieldByName(u"F_WORKERID")->AsString().trimmed();
        if (r.FieldByName(u"F_ISONDUTY")->AsInteger() == 1)
            TWorkerQueueRuleClient().CannelWorkerStateById(gShopID, worker, u"3"_s);
        else
            TWorkerQueueRuleClient().UpdateWorkerStateById(gShopID, worker, u"3"_s);
    }
    return TResult::Saved;
}
