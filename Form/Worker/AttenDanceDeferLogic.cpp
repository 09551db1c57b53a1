/*
 * Holds one start delay in cdsAttedDanceDefer and carries it from loading to saving. SetID loads
 * or starts the record and remembers its worker and date; SetWorkerID, TakeWorker and
 * UpdateMinutes change it without posting. Save checks the input, looks for another delay of the
 * same worker and day through cdsAttedDanceDeferTem, posts, sends the delta and then calls SetID
 * again. SetID therefore has to come before the other steps, which find no record without it.
 */
#include "AttenDanceDeferLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "proxies/AttendanceRuleClient.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "queue/AttendanceAdminLogic.h"

using namespace Qt::StringLiterals;

namespace {

// A missing or null field becomes an invalid QDateTime. Its date is invalid as well, which is how
// Save notices that no delay date was entered.
QDateTime adMoment(const TField* aField)
{
    return aField && !aField->IsNull() ? aField->AsDateTime().toDateTime() : QDateTime();
}

// A record to show or fill: a stored one, or the new one being typed (not posted yet).
bool adlHasRow(const TClientDataSet& aRows)
{
    return aRows.Active() && (aRows.State() == dsInsert || !aRows.IsEmpty());
}

QDate adDate(const TClientDataSet& aRows)
{
    return adMoment(aRows.FindField(u"F_NEXTWROKERDATE")).date();
}

} // namespace

bool TAttenDanceDeferLogic::editing() const
{
    return cdsAttedDanceDefer.State() == dsEdit || cdsAttedDanceDefer.State() == dsInsert;
}

// aID is kept in m_id as given, so an empty one makes the SetID at the end of Save start another
// new record.
void TAttenDanceDeferLogic::SetID(const QString& aID)
{
    m_id = aID;
    TClientDataSet& d = cdsAttedDanceDefer;
    d.Close();
    // A new record is loaded too, under a temporary key, because Append and the field writes below
    // need the dataset's columns. The same key stays in F_ID until Save draws a real one.
    d.SetData(TAttendanceRuleClient().GetAttenDanceDeferByID(aID.isEmpty() ? u"-10000"_s : aID));
    if (!d.Active())
        d.Open();
    if (aID.isEmpty()) {
        d.Append();
        d.FieldByName(u"F_ID")->SetAsString(u"-10000"_s);
        d.FieldByName(u"F_USERNAME")->SetAsString(gUserName);
        d.FieldByName(u"F_MINUTE")->SetAsInteger(0);
        d.FieldByName(u"F_NEXTWROKERDATE")
            ->SetAsDateTime(TDateTime::fromDateTime(QDateTime(Clock::currentDate(), QTime(0, 0))));
    }
    // The trimmed worker and the date as loaded are what Save compares with to see whether an
    // existing record was moved to another worker or day.
    m_loadedWorker = !adlHasRow(d) ? QString() : d.FieldByName(u"F_WORKERID")->AsString().trimmed();
    m_loadedDate = !adlHasRow(d) ? QDate() : adDate(d);
}

// Leaves the record in edit state, which is what later makes Save run its duplicate check and
// post. Without a record it does nothing.
void TAttenDanceDeferLogic::SetWorkerID(const QString& aArchivesID)
{
    TClientDataSet& d = cdsAttedDanceDefer;
    if (!adlHasRow(d))
        return;
    if (!editing())
        d.Edit();
    d.FieldByName(u"F_WORKERID")->SetAsString(aArchivesID);
}

QString TAttenDanceDeferLogic::WorkerText() const
{
    const TClientDataSet& d = cdsAttedDanceDefer;
    if (!adlHasRow(d))
        return {};
    return FindWorkerIDByArchivesID(d.FieldByName(u"F_WORKERID")->AsString().trimmed());
}

// When no delay can be worked out from the two times, the minutes already in the record stay.
void TAttenDanceDeferLogic::UpdateMinutes()
{
    TClientDataSet& d = cdsAttedDanceDefer;
    if (!adlHasRow(d))
        return;
    const std::optional<int> m = AttendanceAdmin::DelayMinutes(
        adMoment(d.FindField(u"F_PREDATETIME")), adMoment(d.FindField(u"F_PREWORKERDATATIME")));
    if (!m)
        return;
    if (!editing())
        d.Edit();
    d.FieldByName(u"F_MINUTE")->SetAsInteger(*m);
}

// Returns the refusal to show, or empty text when the worker was taken or nothing was typed. A
// refused worker leaves the record unchanged.
QString TAttenDanceDeferLogic::TakeWorker(const QString& aWorkerText)
{
    const QString text = aWorkerText.trimmed();
    if (text.isEmpty())
        return {};
    TClientDataSet worker;
    worker.SetData(TWorkerRuleClient().GetByID(GetArchivesIDByWorkerID(text)));
    if (!worker.Active() || worker.IsEmpty())
        return u"【员工:"_s + text + u"】不存在！"_s;
    if (worker.FieldByName(u"F_STATE")->AsString().trimmed() == u"离职"_s)
        return u"【员工:"_s + text + u"】已经离职！"_s;
    // Stores the archive number from the worker's own record, not the typed worker number;
    // WorkerText translates it back for display.
    SetWorkerID(worker.FieldByName(u"F_ARCHIVESID")->AsString().trimmed());
    return {};
}

TAttenDanceDeferLogic::TStep TAttenDanceDeferLogic::Save(const QString& aWorkerText)
{
    TClientDataSet& d = cdsAttedDanceDefer;
    const QString worker = aWorkerText.trimmed();
    if (worker.isEmpty()) {
        MsgBox(u"请输入员工工号！"_s, MB::ICONINFORMATION);
        return TStep::AskWorker;
    }
    const QDate date = adDate(d);
    if (!date.isValid()) {
        MsgBox(u"请输入延时时间！"_s, MB::ICONINFORMATION);
        return TStep::AskDate;
    }
    const QString dateText = date.toString(u"yyyy-MM-dd"_s);
    const QString archive = GetArchivesIDByWorkerID(worker);
    TAttendanceRuleClient rule;
    // A record that is already posted, as after a refused save, skips this block, and its pending
    // change is sent again below.
    if (editing()) {
        const bool isNew = RecordFrame::IsTemporaryKey(d.FieldByName(u"F_ID")->Value());
        if (isNew) {
            cdsAttedDanceDeferTem.Close();
            cdsAttedDanceDeferTem.SetData(
                rule.GetAttenDanceDeferByWorkerId(archive.isEmpty() ? worker : archive, dateText));
            if (cdsAttedDanceDeferTem.Active() && !cdsAttedDanceDeferTem.IsEmpty()) {
                const QString question =
                    u"【员工:"_s + worker + u"】"_s + dateText + u"延时有重复！ 是否修改"_s;
                // Yes drops the new record and loads the stored one, whose ID also becomes m_id.
                // Both answers stop this save, so the user must save again.
                if (MsgBox(question, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES)
                    SetID(cdsAttedDanceDeferTem.FieldByName(u"F_ID")->AsString());
                return TStep::Stopped;
            }
            // Drawn only once no duplicate was found. A stopped save thus leaves the temporary key
            // in place, and the next try is checked as new again.
            d.FieldByName(u"F_ID")->SetAsString(
                TAutoIDRuleClient().GetNewStringIDByShop(T_ATTENDANCEDEFER, gShopID));
        } else {
            const QString nowWorker = d.FieldByName(u"F_WORKERID")->AsString().trimmed();
            // The query runs only when worker or date changed, since for an unchanged pair it
            // would find this very record. Changing just the minutes from 10 to 15 asks nothing.
            if (nowWorker != m_loadedWorker || date != m_loadedDate) {
                cdsAttedDanceDeferTem.Close();
                cdsAttedDanceDeferTem.SetData(
                    rule.GetAttenDanceDeferByWorkerId(nowWorker, dateText));
                if (cdsAttedDanceDeferTem.Active() && !cdsAttedDanceDeferTem.IsEmpty()) {
                    MsgBox(u"【员工:"_s + worker + u"】"_s + dateText + u"延时有重复!"_s + u'\r' +
                               u"请检测！"_s,
                           MB::ICONINFORMATION);
                    return TStep::Stopped;
                }
            }
        }
        // If the lookup gives no archive number, the worker already in the record is kept.
        if (!archive.isEmpty())
            d.FieldByName(u"F_WORKERID")->SetAsString(archive);
        // Posting moves the edit into the change log, which ChangeCount and Delta read below.
        d.Post();
    }
    if (d.ChangeCount() == 0)
        return TStep::Nothing;
    int errors = 0;
    QString message;
    rule.SaveAttenDanceDefer(d.Delta(), errors, message);
    // After a refusal the record is not reloaded, so the user's input stays for another attempt.
    if (errors != 0) {
        MsgBox(u"保存数据出错！ 请检查："_s + message, MB::ICONINFORMATION);
        return TStep::Refused;
    }
    // An existing delay is read again; a new-delay window starts the next one.
    SetID(m_id);
    return TStep::Saved;
}

OleVariant TAttenDanceDeferLogic::ListOf(const QString& aStart, const QString& aEnd,
                                         const QString& aShops, const QString& aWorker)
{
    return TAttendanceRuleClient().GetVAttenDanceDeferByDate(aStart, aEnd, aShops, aWorker);
}

bool TAttenDanceDeferLogic::Delete(const QString& aID, QString& oMessage)
{
    return TAttendanceRuleClient().DeleteByID(aID, oMessage);
}
