/*
 * Handles leave records from entry to deletion and keeps the worker's queue state in step with
 * them. TWorkerLeaveEdit holds one record: Open picks the mode, the setters and day counting
 * change the dataset, Check vets a new leave, and Save writes it and then tells the queue through
 * TLeaveQueue. The queue step can fail after the leave is stored, so it is remembered and
 * RetryQueue can repeat it. TWorkerLeaveList loads, filters and deletes leaves, and RunBatchLeave
 * enters one leave for many workers together with the custom shifts of its last day.
 */
#include "WorkerLeaveLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/ScheduleRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace WorkerLeaveLogic {

// The form in which times are passed as text to the leave rule's calls.
const QString kDateTime = u"yyyy-MM-dd HH:mm:ss"_s;

QDateTime fieldTime(const TClientDataSet& ds, QStringView aField)
{
    // An absent column and a null value both come back as an invalid time, so callers need only
    // isValid.
    const TField* f = ds.FindField(aField);
    return (!f || f->IsNull()) ? QDateTime() : f->AsDateTime().toDateTime();
}

void setTime(TClientDataSet& ds, QStringView aField, const QDateTime& aValue)
{
    TField* f = ds.FieldByName(aField);
    if (aValue.isValid())
        f->SetAsDateTime(TDateTime::fromDateTime(aValue));
    else
        f->Clear();
}

void editing(TClientDataSet& ds)
{
    // Only a browsing dataset is switched to edit. A new row that is still being inserted, or an
    // edit under way, goes on as it is.
    if (ds.State() == dsBrowse)
        ds.Edit();
}

QString text(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f ? f->AsString().trimmed() : QString();
}

TClientDataSet* workers()
{
    return CdsDataSet(&TCdsDSSM::cdsWorkerAllNatural);
}

} // namespace WorkerLeaveLogic

using namespace WorkerLeaveLogic;

double TLeaveDays::Count(const QDateTime& aFrom, const QDateTime& aTo)
{
    if (!aFrom.isValid() || !aTo.isValid())
        return 0;
    // The span in days, without its sign, so swapped times give the same count.
    const double span = std::abs(double(aFrom.msecsTo(aTo)) / 86400000.0);
    const double whole = std::floor(span);
    // A millisecond's noise of the editors is no fraction.
    const double fraction = span - whole < 1e-7 ? 0 : span - whole;
    if (fraction == 0)
        return whole;
    // Counts upward in half days: 30 hours are 1.25 days and give 1.5. A fraction of exactly one
    // half already goes to the next whole day, so 36 hours give 2, while one second less gives
    // 1.5. This is why the planned ends stop one second early.
    return fraction < 0.5 ? whole + 0.5 : whole + 1;
}

QDateTime TLeaveDays::EndOf(const QDateTime& aBegin, double aDays)
{
    // The days are rounded to whole hours, then one second is taken off. One day from 09:00 ends
    // at 08:59:59 the next day, and half a day gives 12 hours less a second, which Count turns
    // back into 0.5.
    return aBegin.addSecs(qint64(std::llround(aDays * 24)) * 3600 - 1);
}

QString TLeaveDays::Text(double aDays)
{
    // Two decimals with a point, whatever the locale: 1.5 becomes "1.50".
    return QString::number(aDays, 'f', 2);
}

QString TLeaveQueue::StateOf(const QString& aLeaveKind)
{
    // Only this one kind maps to "4"; every other kind, an empty one included, maps to "3". Set
    // treats the two differently when the worker comes back.
    return aLeaveKind == u"请假"_s ? u"4"_s : u"3"_s;
}

QString TLeaveQueue::Set(const QString& aShopID, const QString& aArchivesID, const QString& aState)
{
    TWorkerQueueRuleClient queue;
    // The old state must be read before the update overwrites it, since the stop below is
    // cancelled only for a worker who goes from "4" to "1".
    const QString before = queue.GetWorkerStateById(aShopID, aArchivesID).trimmed();
    if (!queue.UpdateWorkerState(aArchivesID, aState, u"0"_s))
        return u"更新员工状态有错误产生，请检查！"_s;
    // Only queue type 1 needs these further calls; for the other types the state change is all.
    // The empty text returned at the end means success.
    if (gShopWorkerQueueParameter.WorkerQueueType == 1) {
        if (aState == u"1"_s && before == u"4"_s)
            queue.CannelStopStateByDynamicQueue(aShopID, aArchivesID);
        queue.UpdateState(aShopID);
    }
    return {};
}

// ---- the leave editor ----

TWorkerLeaveEdit::TWorkerLeaveEdit() : m_leave(std::make_unique<TClientDataSet>()) {}
TWorkerLeaveEdit::~TWorkerLeaveEdit() = default;

void TWorkerLeaveEdit::Open(int aAutoID, bool aIsCal, bool aIsEndLeave,
                            const QString& aBusinessStart)
{
    m_isCal = aIsCal;
    m_leave->Close();
    // Also needed for a new leave, because the answer brings the columns that the Append below
    // fills.
    m_leave->SetData(TWorkerLeaveRuleClient().GetByAutoID(aAutoID));
    m_leave->Open();
    // A negative id, or an id that finds no row, falls through to a new leave, even when the
    // caller asked to end one.
    if (aAutoID >= 0 && !m_leave->IsEmpty()) {
        m_mode = aIsEndLeave ? Mode::End : Mode::Edit;
        if (m_mode == Mode::End) {
            // Ending starts from the planned days counted from the start.
            m_leave->Edit();
            const double days = m_leave->FieldByName(u"F_DAYCOUNT")->AsFloat();
            // Two planned days from 09:00 propose 09:00 two days later. The row stays in edit
            // state so that the user can correct the time before Save.
            setTime(*m_leave, u"F_ENDLEAVETIME",
                    Begin().addSecs(qint64(std::llround(days * 24)) * 3600));
        }
        return;
    }
    m_mode = Mode::New;
    QTime start = QTime::fromString(aBusinessStart, u"HH:mm:ss"_s);
    // An unreadable business start falls back to midnight.
    if (!start.isValid())
        start = QTime(0, 0);
    const QDateTime begin(Clock::currentDate(), start);
    m_leave->Append();
    setTime(*m_leave, u"F_BEGINTIME", begin);
    // The same end that TLeaveDays::EndOf gives for one day, so it agrees with the F_DAYCOUNT of 1
    // set below.
    setTime(*m_leave, u"F_ENDTIME", begin.addDays(1).addSecs(-1));
    if (!gShopID.isEmpty())
        m_leave->FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    m_leave->FieldByName(u"F_USERID")->SetAsString(gUserName);
    m_leave->FieldByName(u"F_STATE")->SetAsString(u"请假"_s);
    m_leave->FieldByName(u"F_DAYCOUNT")->SetAsFloat(1);
    // Stays 0 until RetryQueue has told the queue of this leave.
    m_leave->FieldByName(u"F_ISSTOP")->SetAsInteger(0);
    m_leave->FieldByName(u"F_ISLEAVE")->SetAsInteger(aIsCal ? 1 : 0);
}

void TWorkerLeaveEdit::SetWorker(const QString& aArchivesID)
{
    editing(*m_leave);
    m_leave->FieldByName(u"F_WORKERID")->SetAsString(aArchivesID);
}

QString TWorkerLeaveEdit::TakeWorkerNumber(const QString& aNumber, QString& oName)
{
    oName.clear();
    TClientDataSet* all = workers();
    const QString number = aNumber.trimmed();
    if (number.isEmpty() || !all || !all->Active() || !all->Locate(u"F_ID"_s, OleVariant(number)))
        return u" "_s;
    if (all->FieldByName(u"F_STATE")->AsString().trimmed() == u"离职"_s)
        return u"职员已离职!"_s;
    oName = all->FieldByName(u"F_NAME")->AsString();
    // The number typed is F_ID, but the leave stores F_ARCHIVESID.
    SetWorker(all->FieldByName(u"F_ARCHIVESID")->AsString().trimmed());
    return {};
}

QDateTime TWorkerLeaveEdit::Begin() const
{
    return fieldTime(*m_leave, u"F_BEGINTIME");
}
QDateTime TWorkerLeaveEdit::End() const
{
    return fieldTime(*m_leave, u"F_ENDTIME");
}
QDateTime TWorkerLeaveEdit::EndLeave() const
{
    return fieldTime(*m_leave, u"F_ENDLEAVETIME");
}
void TWorkerLeaveEdit::SetBegin(const QDateTime& aValue)
{
    editing(*m_leave);
    setTime(*m_leave, u"F_BEGINTIME", aValue);
}
void TWorkerLeaveEdit::SetEnd(const QDateTime& aValue)
{
    editing(*m_leave);
    setTime(*m_leave, u"F_ENDTIME", aValue);
}
void TWorkerLeaveEdit::SetEndLeave(const QDateTime& aValue)
{
    editing(*m_leave);
    setTime(*m_leave, u"F_ENDLEAVETIME", aValue);
}

void TWorkerLeaveEdit::CountDays()
{
    editing(*m_leave);
    // When a leave is being ended, the days run to the actual end instead of the planned one.
    m_leave->FieldByName(u"F_DAYCOUNT")
        ->SetAsFloat(TLeaveDays::Count(Begin(), m_mode == Mode::End ? EndLeave() : End()));
}

void TWorkerLeaveEdit::SetDays(double aDays)
{
    editing(*m_leave);
    m_leave->FieldByName(u"F_DAYCOUNT")->SetAsFloat(aDays);
    // The reverse of CountDays: here the days decide the end. The time is written to the field
    // that belongs to the mode, so ending a leave does not alter its planned end.
    const QDateTime end = TLeaveDays::EndOf(Begin(), aDays);
    if (m_mode == Mode::End)
        SetEndLeave(end);
    else
        SetEnd(end);
}

TWorkerLeaveEdit::Refusal TWorkerLeaveEdit::Check(const QString& aWorkerNumber) const
{
    // Only a new leave is checked; an edit or an ending passes straight through.
    if (m_mode != Mode::New)
        return {};
    if (text(*m_leave, u"F_STATE").isEmpty())
        return {u"请选择请假类型！"_s, Box::Kind};
    // Both are needed: a number may be typed that TakeWorkerNumber has not turned into a worker of
    // the record.
    if (aWorkerNumber.trimmed().isEmpty() || text(*m_leave, u"F_WORKERID").isEmpty())
        return {u"请选择请假员工！"_s, Box::Worker};
    if (!Begin().isValid())
        return {u"请选择开始时间！"_s, Box::Start};
    if (!End().isValid())
        return {u"请选择结束时间！"_s, Box::End};
    if (End() < Begin())
        return {u"结束时间不允许比开始时间小!"_s, Box::End};
    // The server is asked last, because it needs the valid times and the worker that the tests
    // above have established. Equal start and end times get this far.
    if (TWorkerLeaveRuleClient().CheckIsCorssed(
            Begin().toString(kDateTime), End().toString(kDateTime), text(*m_leave, u"F_WORKERID")))
        return {u"该职员已在这段时间内已请过假， 请重新选择请假时间！"_s, Box::Start};
    return {};
}

TWorkerLeaveEdit::SaveResult TWorkerLeaveEdit::Save(const QString& aShopText)
{
    SaveResult r;
    TWorkerLeaveRuleClient rule;
    // The queue calls need a shop, so a blank one falls back to gShopID here, whereas the new
    // record below stores null for it.
    const QString shop = aShopText.trimmed().isEmpty() ? gShopID : aShopText.trimmed();
    const QString worker = text(*m_leave, u"F_WORKERID");
    // Forgets a queue change left from an earlier save, so that RetryQueue cannot apply it after
    // this one.
    m_pendingState.clear();
    m_pendingStop = -1;
    if (m_mode == Mode::End) {
        QString message;
        // The server ends the leave first. If it refuses, the local row stays unposted and its
        // message goes back to the caller.
        if (!rule.EndLeave(
                m_leave->FieldByName(u"F_AUTOID")->AsInteger(), EndLeave().toString(kDateTime),
                TLeaveDays::Text(m_leave->FieldByName(u"F_DAYCOUNT")->AsFloat()), message)) {
            r.Message = message;
            return r;
        }
        m_leave->Post();
        // The server already holds the change, so it is folded into the base data and does not
        // turn up in a later delta.
        m_leave->MergeChangeLog();
        r.Saved = true;
        m_pendingWorker = worker;
        m_pendingShop = shop;
        m_pendingState = u"1"_s;
        // Saved stays true even if this fails. The leave is stored, and the caller can offer
        // RetryQueue for the queue part alone.
        r.QueueError = RetryQueue();
        return r;
    }
    const bool isNew = m_mode == Mode::New;
    if (isNew) {
        editing(*m_leave);
        m_leave->FieldByName(u"F_AUTOID")
            ->SetAsInteger(TAutoIDRuleClient().GetNewAutoID(TTableName::T_LEAVE, 1));
        if (aShopText.trimmed().isEmpty())
            m_leave->FieldByName(u"F_SHOPID")->Clear();
        else
            m_leave->FieldByName(u"F_SHOPID")->SetAsString(aShopText.trimmed());
    }
    // A row still being edited is not in the change log yet, so it must be posted before the
    // changes are counted.
    if (m_leave->State() != dsBrowse)
        m_leave->Post();
    // Nothing changed counts as saved, without a call to the server.
    if (m_leave->ChangeCount() == 0) {
        r.Saved = true;
        return r;
    }
    int errors = 0;
    QString message;
    rule.Save(m_leave->Delta(), errors, message);
    // Besides a positive count, -1 also means failure.
    if (errors > 0 || errors == -1) {
        r.Message = u"有错误产生，请检查！"_s + message;
        return r;
    }
    m_leave->MergeChangeLog();
    r.Saved = true;
    // Only a new leave that has already begun changes the queue now. One that starts tomorrow is
    // stored with F_ISSTOP 0, and edits to an existing leave do not touch the queue.
    if (isNew && Begin().isValid() && Begin() <= Clock::currentDateTime()) {
        m_pendingWorker = worker;
        m_pendingShop = shop;
        m_pendingState = TLeaveQueue::StateOf(text(*m_leave, u"F_STATE"));
        m_pendingStop = m_leave->FieldByName(u"F_AUTOID")->AsInteger();
        r.QueueError = RetryQueue();
    }
    return r;
}

QString TWorkerLeaveEdit::RetryQueue()
{
    if (m_pendingState.isEmpty())
        return {};
    // On an error the pending values stay, so the next call repeats the same change. An ending has
    // no leave to mark and keeps m_pendingStop at -1.
    const QString error = TLeaveQueue::Set(m_pendingShop, m_pendingWorker, m_pendingState);
    if (!error.isEmpty())
        return error;
    // The stop mark says the queue has been told; only then is it written.
    if (m_pendingStop >= 0)
        TWorkerLeaveRuleClient().UpdateIsStop(m_pendingStop);
    m_pendingState.clear();
    m_pendingStop = -1;
    return {};
}

// ---- the leave list ----

TWorkerLeaveList::TWorkerLeaveList() : m_rows(std::make_unique<TClientDataSet>()) {}
TWorkerLeaveList::~TWorkerLeaveList() = default;

void TWorkerLeaveList::Load(bool aAwoke, int aAwokeDays, const QDateTime& aStart,
                            const QDateTime& aEnd, const QString& aShop, bool aOnlyCounted)
{
    TWorkerLeaveRuleClient rule;
    // With aAwoke the two dates are ignored. Otherwise an invalid date opens the range on its side
    // through a far-off limit.
    const OleVariant rows =
        aAwoke
            ? rule.GetLeaveAwokeByDay(aAwokeDays, aShop)
            : rule.GetBetweenDate(aStart.isValid() ? aStart.toString(kDateTime) : u"1900-01-01"_s,
                                  aEnd.isValid() ? aEnd.toString(kDateTime) : u"3000-01-01"_s,
                                  aShop);
    m_rows->Close();
    m_rows->SetData(rows);
    m_rows->Open();
    SetOnlyCounted(aOnlyCounted);
}

void TWorkerLeaveList::SetOnlyCounted(bool aOn)
{
    // Filters the rows already loaded, so switching it needs no new query.
    m_rows->SetFilter(aOn ? u"F_ISLEAVE = 1"_s : QString());
    m_rows->SetFiltered(aOn);
}

QString TWorkerLeaveList::CanEnd(int aAutoID)
{
    // Asks the server afresh, since the loaded list may be older than an ending or deletion made
    // elsewhere.
    TClientDataSet fresh;
    fresh.SetData(TWorkerLeaveRuleClient().GetByAutoID(aAutoID));
    fresh.Open();
    if (fresh.IsEmpty())
        return u"请假单不存在！"_s;
    if (!fresh.FieldByName(u"F_ENDLEAVETIME")->IsNull())
        return u"该请假单已销假！"_s;
    return {};
}

QString TWorkerLeaveList::Delete(int aAutoID)
{
    TWorkerLeaveRuleClient rule;
    TClientDataSet fresh;
    fresh.SetData(rule.GetByAutoID(aAutoID));
    fresh.Open();
    if (fresh.RecordCount() != 1)
        return {};
    // Worker, begin and end have to be read now; after the deletion there is nothing left to read
    // them from.
    const QString worker = text(fresh, u"F_WORKERID");
    const bool open = fresh.FieldByName(u"F_ENDLEAVETIME")->IsNull();
    const QDateTime begin = fieldTime(fresh, u"F_BEGINTIME");
    const bool begun = begin.isValid() && Clock::currentDateTime() >= begin;
    QString message;
    if (!rule.DeleteByAutoID(aAutoID, message))
        return u"删除失败！"_s + message;
    // The worker goes back to state "1" only if the leave had begun and was not ended. A future
    // leave has not changed the state, and an ended one has already set it back. If this update
    // fails, the deletion still stands.
    if (open && begun && !TWorkerQueueRuleClient().UpdateWorkerState(worker, u"1"_s, u"0"_s))
        return u"更新排班表有错误产生，请检查！"_s;
    return {};
}

// ---- batch leave ----

namespace WorkerLeaveLogic {

// The custom shift of the leave's last day: from the leave's end to the end of that day's
// shift. Null when the worker has no roster row or no shift that day.
bool lastDayShift(const QString& aArchivesID, const QDateTime& aEnd, QString& oShift,
                  QDateTime& oTimeOff)
{
    TClientDataSet month;
    month.SetData(TDisposeRuleClient().GetByIDDate(aArchivesID, TDateTime::fromDateTime(aEnd)));
    month.Open();
    if (month.RecordCount() != 1)
        return false;
    // The roster row has one column per day of the month: a leave ending on the 15th reads F_15,
    // which holds the shift's id.
    const TField* day = month.FindField(u"F_%1"_s.arg(aEnd.date().day()));
    if (!day || day->AsString().trimmed().isEmpty())
        return false;
    TClientDataSet shift;
    shift.SetData(TScheduleRuleClient().GetByID(day->AsString().trimmed()));
    shift.Open();
    if (shift.RecordCount() != 1)
        return false;
    oShift = shift.FieldByName(u"F_ID")->AsString().trimmed();
    // May come back invalid when the shift has no end time; the caller then leaves F_ENDTIME
    // unset.
    oTimeOff = fieldTime(shift, u"F_TIMEOFF");
    return true;
}

} // namespace WorkerLeaveLogic

// Works in two stages: the leaves are saved in one delta, then custom shifts are saved for those
// the server confirms. Each stage adds its own message, and a failure in the second leaves the
// first in place.
TBatchLeaveResult RunBatchLeave(const TBatchLeaveRequest& aRequest,
                                const std::function<void(int, int)>& aProgress)
{
    TBatchLeaveResult result;
    TWorkerLeaveRuleClient rule;
    TAutoIDRuleClient ids;
    TClientDataSet leaves;
    leaves.SetData(rule.GetByAutoID(-1));
    leaves.Open();
    const QString begin = aRequest.Begin.toString(kDateTime);
    const QString end = aRequest.End.toString(kDateTime);
    const int n = int(aRequest.Workers.size());
    QList<QPair<int, QString>> sent;
    for (int i = 0; i < n; ++i) {
        // Reported before the overlap test, counting from 1, so skipped workers advance the
        // progress as well.
        if (aProgress)
            aProgress(i + 1, n);
        const TBatchLeaveRequest::Worker& w = aRequest.Workers[i];
        // A worker with an overlapping leave is passed over without a message of his own and ends
        // up in the failed count.
        if (rule.CheckIsCorssed(begin, end, w.ArchivesID))
            continue;
        const int id = ids.GetNewAutoID(TTableName::T_LEAVE, 1);
        leaves.Append();
        leaves.FieldByName(u"F_AUTOID")->SetAsInteger(id);
        leaves.FieldByName(u"F_WORKERID")->SetAsString(w.ArchivesID);
        leaves.FieldByName(u"F_SHOPID")->SetAsString(aRequest.ShopID.trimmed());
        setTime(leaves, u"F_BEGINTIME", aRequest.Begin);
        setTime(leaves, u"F_ENDTIME", aRequest.End);
        leaves.FieldByName(u"F_REASON")->SetAsString(aRequest.Reason.trimmed());
        leaves.FieldByName(u"F_REMARK")->SetAsString(aRequest.Remark.trimmed());
        leaves.FieldByName(u"F_USERID")->SetAsString(gUserName);
        leaves.FieldByName(u"F_DAYCOUNT")
            ->SetAsFloat(TLeaveDays::Count(aRequest.Begin, aRequest.End));
        leaves.FieldByName(u"F_STATE")->SetAsString(aRequest.Kind);
        leaves.FieldByName(u"F_ISLEAVE")->SetAsInteger(aRequest.Counted ? 1 : 0);
        // This run does not change any worker's queue state, so the mark stays 0.
        leaves.FieldByName(u"F_ISSTOP")->SetAsInteger(0);
        leaves.Post();
        sent.append({id, w.ArchivesID});
    }
    if (sent.isEmpty()) {
        result.Messages << u"处理请假失败, 全部请假失败"_s;
        return result;
    }
    int errors = 0;
    QString message;
    rule.Save(leaves.Delta(), errors, message);
    if (errors != 0) {
        result.Messages << u"处理请假失败:"_s + message;
        return result;
    }
    // What the server holds counts, not what was sent.
    for (const auto& [id, archive] : std::as_const(sent)) {
        TClientDataSet stored;
        stored.SetData(rule.GetByAutoID(id));
        stored.Open();
        if (stored.RecordCount() == 1)
            result.Stored << archive;
    }
    const int s = int(result.Stored.size());
    // Failed means all requested workers not found stored: of 10 workers, 2 with overlaps and 1
    // not found afterwards give 7 and 3.
    QString done = u"处理请假成功 成功:%1个 失败:%2个"_s.arg(s).arg(n - s);
    if (n - s != 0)
        done += u"\r\n可能部分员工在该时段内已请过假"_s;
    result.Messages << done;

    TClientDataSet custom;
    custom.SetData(TDisposeRuleClient().GetCustomById(u"-1"_s));
    custom.Open();
    for (const QString& archive : std::as_const(result.Stored)) {
        QString shift;
        QDateTime timeOff;
        if (!lastDayShift(archive, aRequest.End, shift, timeOff))
            continue;
        custom.Append();
        custom.FieldByName(u"F_ID")->SetAsString(
            ids.GetNewStringIDByShop(TTableName::T_DISPOSE_CUSTOM, gShopID));
        custom.FieldByName(u"F_WORKERID")->SetAsString(archive);
        custom.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDate(aRequest.End.date()));
        // Day zero of the Delphi date count, so the stored value is the time of day alone: 18:00
        // is 0.75.
        custom.FieldByName(u"F_STARTTIME")
            ->SetAsDateTime(TDateTime::fromDateTime(QDate(1899, 12, 30), aRequest.End.time()));
        if (timeOff.isValid())
            custom.FieldByName(u"F_ENDTIME")
                ->SetAsDateTime(TDateTime::fromDateTime(QDate(1899, 12, 30), timeOff.time()));
        custom.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
        custom.FieldByName(u"F_SCHEDULEID")->SetAsString(shift);
        custom.FieldByName(u"F_CONTROLDATETIME")->SetAsDateTime(Clock::now());
        custom.Post();
    }
    // Workers without a shift on the last day added no row, so this can be lower than the number
    // of stored leaves; at 0 the save is left out.
    const int shifts = custom.RecordCount();
    if (shifts > 0) {
        errors = 0;
        message.clear();
        TDisposeRuleClient().SaveCustom(custom.Delta(), errors, message);
        if (errors != 0) {
            result.Messages << u"处理自定义班次 保存失败:"_s + message;
            return result;
        }
        result.Shifts = shifts;
        result.Messages
            << u"处理自定义班次 成功:%1个\r\n已请假或者请假日期结束当天未排班的员工未处理"_s.arg(
                   shifts);
    }
    return result;
}
