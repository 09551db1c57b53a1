/*
 * Holds the data behind template editing: the templates, the current template's shift rows, the
 * known shifts and a one-row roster for the preview. ShowCurrent unpacks a template's F_SCHEDULE
 * text into cdsCurSchedule and WriteList packs the rows back, with m_quiet keeping their own posts
 * from starting another write. Save checks the templates, issues keys and sends the changes as one
 * delta. Preview lays the current template over the present month in cdsDispose, and Calendar then
 * reads that row as 42 cells.
 */
#include "DisposeOptionLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "MessageBox.h"
#include "proxies/BatchDisposeOptionRuleClient.h"
#include "proxies/ScheduleRuleClient.h"
#include "queue/AttendanceAdminLogic.h"
#include "queue/BatchDisposeRule.h"

#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

namespace {

// True while a record has unposted changes; callers post or cancel these before they go on.
bool doEditing(const TClientDataSet& ds)
{
    return ds.State() == dsEdit || ds.State() == dsInsert;
}

} // namespace

// The order matters: the form fills its combo from this list and takes the first entry as the
// by-day basis.
const QStringList& TDisposeOptionLogic::Bases()
{
    static const QStringList bases{TBatchDisposeRule::ByDay, TBatchDisposeRule::ByFixup,
                                   TBatchDisposeRule::ByWeek};
    return bases;
}

// The same F_DAYCOUT number means something different for each basis, so its caption changes with
// it. Any other text, an empty one included, gets the by-day caption.
QString TDisposeOptionLogic::DayCaption(const QString& aBasis)
{
    if (aBasis == TBatchDisposeRule::ByFixup)
        return u"换班日期"_s;
    if (aBasis == TBatchDisposeRule::ByWeek)
        return u"周几换班"_s;
    return u"上班天数"_s;
}

TDisposeOptionLogic::TDisposeOptionLogic()
{
    cdsCurSchedule.AddFieldDef(u"F_SCHEDULEID"_s, ftString, 10);
    cdsCurSchedule.AddFieldDef(u"F_SCHEDULENAME"_s, ftString, 20);
    cdsCurSchedule.AddFieldDef(u"F_DAYCOUT"_s, ftInteger, 0);
    cdsCurSchedule.CreateDataSet();
    // Day values typed in the list reach the template's list as each row is posted.
    cdsCurSchedule.AfterPost = [this](TClientDataSet&) {
        if (!m_quiet)
            WriteList();
    };
    // A roster row held in memory for Preview, with the fields that the TBatchDisposeRule methods
    // are given to work on.
    for (const auto& [name, type, size] :
         {std::tuple{u"F_ID"_s, ftString, 20}, std::tuple{u"F_WORKID"_s, ftString, 20},
          std::tuple{u"F_MONTH"_s, ftDateTime, 0}, std::tuple{u"F_SHOPID"_s, ftString, 10},
          std::tuple{u"F_LASTSCHEDULEID"_s, ftString, 10},
          std::tuple{u"F_TMPLASTDISPOSEOPTION"_s, ftString, 200},
          std::tuple{u"F_LASTDISPOSEOPTION"_s, ftString, 200},
          std::tuple{u"F_Remark"_s, ftString, 250},
          std::tuple{u"F_LastProcessDate"_s, ftDateTime, 0}, std::tuple{u"F_User"_s, ftString, 20}})
        cdsDispose.AddFieldDef(name, type, size);
    // There are 31 day fields whatever the month; Calendar reads only those for which it has a day
    // number.
    for (int d = 1; d <= 31; ++d)
        cdsDispose.AddFieldDef(u"F_%1"_s.arg(d), ftString, 10);
    cdsDispose.CreateDataSet();
    cdsSchedule.SetData(TScheduleRuleClient().GetAll(gShopID));
    if (!cdsSchedule.Active())
        cdsSchedule.Open();
}

// Replaces the templates with those of the given shops and shows the first one.
void TDisposeOptionLogic::Load(const QString& aShops)
{
    cdsDisposeOption.Close();
    cdsDisposeOption.SetData(TBatchDisposeOptionRuleClient().GetByShopID(aShops));
    if (!cdsDisposeOption.Active())
        cdsDisposeOption.Open();
    // The temporary keys belonged to rows that have just been dropped.
    m_keys.Reset();
    // The grid shows a list by its shifts' names.
    if (TField* list = cdsDisposeOption.FindField(u"F_SCHEDULE"))
        list->OnGetText = [this](TField& f, QString& aText, bool) {
            aText = ListText(f.AsString());
        };
    // A basis that is filled in but not known becomes the by-day one; an empty basis is left
    // alone. The correction is posted like a user's edit, so HasChanges reports it and the next
    // Save sends it.
    for (cdsDisposeOption.First(); !cdsDisposeOption.Eof(); cdsDisposeOption.Next()) {
        TField* basis = cdsDisposeOption.FieldByName(u"F_DISPOSETYPE");
        const QString text = basis->AsString().trimmed();
        if (!text.isEmpty() && !Bases().contains(text)) {
            cdsDisposeOption.Edit();
            basis->SetAsString(TBatchDisposeRule::ByDay);
            cdsDisposeOption.Post();
        }
    }
    // The loop leaves the cursor at the end, and ShowCurrent reads the current record.
    cdsDisposeOption.First();
    ShowCurrent();
}

// Rebuilds the shift rows from the current template's list; with no template the list is empty.
void TDisposeOptionLogic::ShowCurrent()
{
    const QString list = cdsDisposeOption.Active() && !cdsDisposeOption.IsEmpty()
                             ? cdsDisposeOption.FieldByName(u"F_SCHEDULE")->AsString()
                             : QString();
    // Without this, each post below would run WriteList through AfterPost, and merely looking at a
    // template would rewrite its list.
    const QScopedValueRollback quiet(m_quiet, true);
    try {
        TBatchDisposeRule::SetSchedule(list, cdsCurSchedule, cdsSchedule);
    } catch (const Exception&) {
        // A stored list the rules cannot read shows no rows; the template can be laid anew.
        TBatchDisposeRule::SetSchedule(QString(), cdsCurSchedule, cdsSchedule);
    }
    // The stored list carries shift IDs, so the names are looked up here for display.
    for (cdsCurSchedule.First(); !cdsCurSchedule.Eof(); cdsCurSchedule.Next()) {
        cdsCurSchedule.Edit();
        cdsCurSchedule.FieldByName(u"F_SCHEDULENAME")
            ->SetAsString(shiftName(cdsCurSchedule.FieldByName(u"F_SCHEDULEID")->AsString()));
        cdsCurSchedule.Post();
    }
    // The rows just laid are the starting state, not changes made by the user.
    cdsCurSchedule.MergeChangeLog();
    cdsCurSchedule.First();
}

QStringList TDisposeOptionLogic::ShiftNames() const
{
    return TBatchDisposeRule::FillSchedule(cdsSchedule);
}

// Reads the data packet directly, so the cursor of cdsSchedule does not move. Both sides are
// trimmed before comparing and the first match wins; an unknown ID or a missing column gives an
// empty name.
QString TDisposeOptionLogic::shiftName(const QString& aID) const
{
    if (const std::shared_ptr<const DataPacket> d = cdsSchedule.DataPacketPtr()) {
        const int id = d->fieldIndex(u"F_ID");
        const int name = d->fieldIndex(u"F_NAME");
        for (int r = 0; id >= 0 && name >= 0 && r < d->recordCount(); ++r)
            if (d->value(r, id).toString().trimmed() == aID.trimmed())
                return d->value(r, name).toString().trimmed();
    }
    return {};
}

// The reverse of shiftName. If two shifts share a name, the ID of the first one is returned.
QString TDisposeOptionLogic::shiftID(const QString& aName) const
{
    if (const std::shared_ptr<const DataPacket> d = cdsSchedule.DataPacketPtr()) {
        const int id = d->fieldIndex(u"F_ID");
        const int name = d->fieldIndex(u"F_NAME");
        for (int r = 0; id >= 0 && name >= 0 && r < d->recordCount(); ++r)
            if (d->value(r, name).toString().trimmed() == aName.trimmed())
                return d->value(r, id).toString().trimmed();
    }
    return {};
}

// Turns IDs into names for display only; the field keeps the IDs. If 01 is 早班 and 02 is 中班,
// "01:2,02:3" reads "早班:2,中班:3". An item whose shift is not found is left out.
QString TDisposeOptionLogic::ListText(const QString& aList) const
{
    QStringList shown;
    for (const QString& item : aList.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u':');
        if (const QString name = shiftName(parts.value(0)); !name.isEmpty())
            shown << name + u':' + parts.value(1);
    }
    return shown.join(u',');
}

void TDisposeOptionLogic::Append()
{
    if (!cdsDisposeOption.Active())
        cdsDisposeOption.Open();
    // The row edited before is posted first, so its input is kept when the new one starts.
    if (doEditing(cdsDisposeOption))
        cdsDisposeOption.Post();
    cdsDisposeOption.Append();
    // A temporary key identifies the row until Save has real keys issued.
    cdsDisposeOption.FieldByName(u"F_ID")->SetAsString(QString::number(m_keys.NextTemporary()));
    cdsDisposeOption.FieldByName(u"F_DISPOSETYPE")->SetAsString(TBatchDisposeRule::ByDay);
    if (!gShopID.isEmpty())
        cdsDisposeOption.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    // The new template has no list yet, so this empties the shift rows left from the previous one.
    ShowCurrent();
}

// Adds the shift as a new last row with a day value of 1. The same shift may appear more than
// once. Returns false and changes nothing when the name is unknown or there is no template.
bool TDisposeOptionLogic::AddShift(const QString& aName)
{
    const QString id = shiftID(aName);
    if (id.isEmpty() || !cdsDisposeOption.Active() || cdsDisposeOption.IsEmpty())
        return false;
    {
        // Quiet for both posts, so the list is written once, by WriteList below. A day value still
        // being typed is posted here and gets into the list that way.
        const QScopedValueRollback quiet(m_quiet, true);
        if (doEditing(cdsCurSchedule))
            cdsCurSchedule.Post();
        cdsCurSchedule.Append();
        cdsCurSchedule.FieldByName(u"F_SCHEDULEID")->SetAsString(id);
        cdsCurSchedule.FieldByName(u"F_SCHEDULENAME")->SetAsString(aName.trimmed());
        cdsCurSchedule.FieldByName(u"F_DAYCOUT")->SetAsInteger(1);
        cdsCurSchedule.Post();
    }
    WriteList();
    return true;
}

bool TDisposeOptionLogic::RemoveShift()
{
    if (!cdsCurSchedule.Active() || cdsCurSchedule.IsEmpty())
        return false;
    cdsCurSchedule.Delete();
    // AfterPost does not run for a delete, so the list has to be written explicitly.
    WriteList();
    return true;
}

void TDisposeOptionLogic::WriteList()
{
    if (!cdsDisposeOption.Active() || cdsDisposeOption.IsEmpty())
        return;
    // The post below would otherwise call WriteList again from within itself through AfterPost.
    const QScopedValueRollback quiet(m_quiet, true);
    if (doEditing(cdsCurSchedule))
        cdsCurSchedule.Post();
    // ScheduleList is handed the dataset itself, so the position is noted and put back afterwards,
    // keeping the user on the same row.
    const int at = cdsCurSchedule.RecNo();
    TBatchDisposeRule::ScheduleList(cdsCurSchedule, cdsDisposeOption);
    if (at > 0 && at <= cdsCurSchedule.RecordCount())
        cdsCurSchedule.SetRecNo(at);
}

// A record being edited or inserted loses only its unposted changes; one at rest is deleted, which
// goes out with the next Save. The shift rows then follow whichever template is current.
void TDisposeOptionLogic::DeleteCurrent()
{
    if (doEditing(cdsDisposeOption)) {
        cdsDisposeOption.Cancel();
    } else if (cdsDisposeOption.Active() && !cdsDisposeOption.IsEmpty()) {
        cdsDisposeOption.Delete();
    }
    ShowCurrent();
}

// A pending edit is asked for separately because ChangeCount covers only what has been posted.
bool TDisposeOptionLogic::HasChanges() const
{
    return cdsDisposeOption.Active() &&
           (doEditing(cdsDisposeOption) || cdsDisposeOption.ChangeCount() > 0);
}

// Returns an empty text when saved or when there is nothing to save, otherwise the message for the
// user.
QString TDisposeOptionLogic::Save()
{
    if (!cdsDisposeOption.Active())
        return {};
    if (doEditing(cdsDisposeOption))
        cdsDisposeOption.Post();
    if (cdsDisposeOption.ChangeCount() == 0)
        return {};
    // The list field holds 200 characters: a longer list would be cut on the way.
    for (cdsDisposeOption.First(); !cdsDisposeOption.Eof(); cdsDisposeOption.Next())
        if (cdsDisposeOption.FieldByName(u"F_SCHEDULE")->AsString().size() >
            AttendanceAdmin::kScheduleListLength)
            return u"排班模板[%1]的班次太多, 班次列表不能超过%2个字符"_s.arg(
                cdsDisposeOption.FieldByName(u"F_NAME")->AsString(),
                QString::number(AttendanceAdmin::kScheduleListLength));
    // Keys are issued only after the length check has passed, so a refused save uses none.
    m_keys.Issue(cdsDisposeOption, u"F_ID"_s, TNewRowKeys::ShopStringIDs(T_DISPOSEOPTION, gShopID));
    int errors = 0;
    QString message;
    TBatchDisposeOptionRuleClient().Save(cdsDisposeOption.Delta(), errors, message);
    // On an error the change log is kept, so the same changes can be sent again.
    if (errors != 0)
        return u"保存错误:"_s + message;
    // From here on the saved rows count as unchanged, and a second Save has nothing to send.
    cdsDisposeOption.MergeChangeLog();
    m_keys.Reset();
    return {};
}

// Lays the current template over the present month and returns a warning, or an empty text. The
// result stays in cdsDispose and m_month for Calendar.
QString TDisposeOptionLogic::Preview(int aStartDay, int aPosition)
{
    if (!cdsDisposeOption.Active() || cdsDisposeOption.IsEmpty())
        return {};
    const QDateTime now = Clock::currentDateTime();
    m_month = QDate(now.date().year(), now.date().month(), 1);
    // The single row is made on the first call and reused by later ones.
    if (cdsDispose.IsEmpty()) {
        cdsDispose.Append();
        cdsDispose.FieldByName(u"F_ID")->SetAsString(u"001"_s);
        cdsDispose.FieldByName(u"F_WORKID")->SetAsString(u"001"_s);
        cdsDispose.FieldByName(u"F_MONTH")->SetAsDateTime(TDateTime::fromDateTime(now));
        cdsDispose.Post();
    }
    cdsDispose.First();
    // Days laid by the previous preview would otherwise show through where this one leaves a day
    // unfilled.
    cdsDispose.Edit();
    for (int d = 1; d <= 31; ++d)
        cdsDispose.FieldByName(u"F_%1"_s.arg(d))->Clear();
    cdsDispose.FieldByName(u"F_MONTH")->SetAsDateTime(TDateTime::fromDateTime(now));
    cdsDispose.Post();
    // Must run before the list is read below, so that a day value still being typed counts.
    WriteList();
    const QString basis = cdsDisposeOption.FieldByName(u"F_DISPOSETYPE")->AsString();
    const QString list = cdsDisposeOption.FieldByName(u"F_SCHEDULE")->AsString();
    const TDateTime at = TDateTime::fromDateTime(now);
    try {
        if (basis == TBatchDisposeRule::ByFixup)
            return TBatchDisposeRule::DisposeWorkersByFixup(cdsDispose, aPosition, aStartDay, list,
                                                            at, &cdsSchedule);
        if (basis == TBatchDisposeRule::ByDay)
            return TBatchDisposeRule::DisposeWorkersByDay(cdsDispose, aPosition, aStartDay, list,
                                                          at, -1, &cdsSchedule);
        return TBatchDisposeRule::DisposeWorkersByWeek(cdsDispose, aPosition, aStartDay, list, at,
                                                       -1, &cdsSchedule);
    } catch (const Exception& e) {
        // Leaves the roster row out of edit state; the exception's text is then returned like any
        // other warning.
        if (doEditing(cdsDispose))
            cdsDispose.Cancel();
        return e.message();
    }
}

// Returns six weeks of seven cells, row by row. Before the first Preview m_month is not valid, so
// each cell has day 0.
QList<TDisposeOptionLogic::TCell> TDisposeOptionLogic::Calendar() const
{
    QList<TCell> cells;
    AttendanceAdmin::TShiftColours colours;
    TClientDataSet row;
    // The clone has its own cursor, so reading leaves the position of cdsDispose alone; the
    // const_cast is there because CloneCursor takes a non-const source.
    if (cdsDispose.Active())
        row.CloneCursor(const_cast<TClientDataSet*>(&cdsDispose), true);
    const bool filled = row.Active() && !row.IsEmpty();
    if (filled)
        row.First();
    for (int r = 1; r <= 6; ++r)
        for (int c = 0; c < 7; ++c) {
            TCell cell;
            cell.day = m_month.isValid() ? AttendanceAdmin::CalendarDay(m_month, r, c) : 0;
            if (cell.day > 0 && filled) {
                const QString id = row.FieldByName(u"F_%1"_s.arg(cell.day))->AsString().trimmed();
                const QString name = shiftName(id);
                // A shift ID without a known name is shown as it is, so the day does not look
                // unplanned.
                cell.shift = name.isEmpty() ? id : name;
                // One colour object serves the whole pass and is asked in day order, so keep the
                // loop running from the first day to the last.
                cell.firstColour = colours.Next(cell.shift);
            }
            cells << cell;
        }
    return cells;
}
