/*
 * Sends each clocking to the server as one ClockAttendance call and turns the answer into what the
 * window shows. The public clocking entries all end in clock(), which builds the flag word from
 * Settings and hands back the worker, the leave to end and the kind of refusal. FAttDateTime and
 * FAttDate are shared state: ProcessCardInput and UpdateExByWorkerId set them, while
 * CheckWorkerForAttendance and the two DecideAttendance methods judge whatever they hold, so their
 * callers fill them first. LoadShiftsAndWorkers has to run before a card number can be resolved to
 * a worker.
 */
#include "AttendanceClock.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "methods/AttendanceRuleMethods.h"
#include "proxies/AttendanceRuleClient.h"
#include "proxies/ScheduleRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString kDateTimeFormat = u"yyyy-MM-dd HH:mm:ss"_s;
const QString kLate = u"迟到"_s;
// 2097152 bytes; a photo of exactly this size still passes, because PhotoFileOf refuses only
// larger ones.
constexpr qint64 kPhotoLimit = 2 * 1024 * 1024;

QString dtText(const QDateTime& aAt)
{
    return aAt.toString(kDateTimeFormat);
}

QString dateText(const QDate& aDay)
{
    return aDay.toString(u"yyyy-MM-dd"_s);
}

// The text must have all three parts: "09:00" without seconds, like an empty text, counts as
// midnight and raises no error.
QTime parseTime(const QString& aText)
{
    const QTime t = QTime::fromString(aText.trimmed(), u"HH:mm:ss"_s);
    return t.isValid() ? t : QTime(0, 0);
}

QDateTime at(const QDate& aDay, const QTime& aTime)
{
    return QDateTime(aDay, aTime.isValid() ? aTime : QTime(0, 0));
}

// A field that is not found and a blank one both give an empty string, so callers cannot tell them
// apart.
QString text(TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FieldByName(aField);
    return f ? f->AsString().trimmed() : QString();
}

void load(TClientDataSet& ds, const OleVariant& aPacket)
{
    // The filter goes first, or one left from an earlier use would hide rows of the new packet.
    ds.SetFilter(QString());
    ds.SetFiltered(false);
    ds.SetData(aPacket);
    ds.Open();
}

} // namespace

TAttendanceClockSettings TAttendanceClockSettings::FromParameters(const QString& aQueueStartTime,
                                                                  const QString& aQueueEndTime)
{
    const TShopWorkerQueueParameter& q = gShopWorkerQueueParameter;
    TAttendanceClockSettings s;
    s.ShopID = gShopID;
    s.QueueStartTime = aQueueStartTime;
    s.QueueEndTime = aQueueEndTime;
    s.Rights = gPopedomValue;
    s.AttendanceMode = q.AttendanceMode;
    s.IsOutWithAtt = q.IsOutWithAtt;
    s.IsAttendanceJoinWorkerQueue = q.IsAttendanceJoinWorkerQueue;
    s.IsChangedStopState = q.IsChangedStopState;
    s.IsAllowOutOnNoAttendance = q.IsAllowOutOnNoAttendance;
    s.SycIsUseLeaveDay = q.SycIsUseLeaveDay;
    s.AttendanceDeferMinutes = q.AttendanceDeferMinutes;
    s.WorkerQueueType = q.WorkerQueueType;
    s.TailLaterMinites = q.TailLaterMinites;
    s.ReadCardWaitMillisecond = gSystemParameter.ReadCardWaitMillisecond;
    s.LocalPhotoPath = gSystemParameter.LocalPhotoPath;
    return s;
}

TAttendanceClockLogic::TAttendanceClockLogic(TAttendanceClockSettings aSettings)
    : Settings(std::move(aSettings))
{
}

TAttendanceClockLogic::~TAttendanceClockLogic() = default;

void TAttendanceClockLogic::LoadShiftsAndWorkers()
{
    // One proxy (one pooled connection) at a time.
    {
        TScheduleRuleClient schedules;
        load(cdsSchedule, schedules.GetAll(Settings.ShopID));
        load(cdsScheduleTime, schedules.GetAllTime(Settings.ShopID));
    }
    load(cdsWorkerNameListClone, TWorkerRuleClient().GetWorkerList(false));
    cdsSchedule.First();
    // A reload keeps the shift already chosen; only an empty choice falls to the first row.
    if (ChosenScheduleID.isEmpty() && !cdsSchedule.IsEmpty())
        ChosenScheduleID = text(cdsSchedule, u"F_ID");
}

// With a queue from 09:00:00 to 06:00:00 the day runs from aDay 09:00 to 06:00 of the next day;
// from 08:00:00 to 23:00:00 it stays within aDay. Equal times give a full 24 hours, and so do two
// unreadable ones, as both become midnight.
std::pair<QDateTime, QDateTime> TAttendanceClockLogic::BusinessDay(const QDate& aDay) const
{
    const QTime start = parseTime(Settings.QueueStartTime);
    const QTime end = parseTime(Settings.QueueEndTime);
    return {at(aDay, start), at(start >= end ? aDay.addDays(1) : aDay, end)};
}

void TAttendanceClockLogic::LoadManualShiftDay()
{
    const auto [start, end] = BusinessDay(Clock::currentDate());
    load(cdsAttendance,
         TAttendanceRuleClient().GetByDateID(dtText(start), dtText(end), QString(),
                                             ChosenScheduleID, Settings.ShopID, false));
}

// Asks by the calendar date alone; the hours of BusinessDay play no part here.
void TAttendanceClockLogic::LoadDayAttendanceList(const QDate& aDate)
{
    load(cdsVAttendance,
         TAttendanceRuleClient().GetVByDate(dateText(aDate), TAppInfo::GetShopID(Settings.ShopID)));
}

QString TAttendanceClockLogic::PhotoFileOf(const QString& aFolder, const QString& aPhotoPath)
{
    // The path is server data: it may name a file below the photo folder, nothing else.
    const QString path = QString(aPhotoPath).replace(u'\\', u'/').trimmed();
    // These checks work on the text alone, before the disk is touched. Any colon is refused, which
    // covers drive letters, and ".." is refused only as a whole path part, so a file name that
    // merely contains two dots passes.
    if (path.isEmpty() || aFolder.trimmed().isEmpty() || QDir::isAbsolutePath(path) ||
        path.contains(u':') || path.split(u'/').contains(u".."_s))
        return {};
    const QDir folder(aFolder.trimmed());
    const QFileInfo file(folder.absoluteFilePath(path));
    // Canonical paths have links resolved, so a link below the folder that leads out of it fails
    // the prefix test. They are empty for a missing folder or file, which is refused as well.
    const QString root = QFileInfo(folder.absolutePath()).canonicalFilePath();
    const QString real = file.canonicalFilePath();
    // The added slash keeps a sibling folder out: for the root "/photo" the file "/photo2/a.jpg"
    // does not match "/photo/".
    if (root.isEmpty() || real.isEmpty() || !real.startsWith(root + u'/') || !file.isFile() ||
        file.size() > kPhotoLimit)
        return {};
    return real;
}

// ---- the window's input ----

TAttendanceOutcome TAttendanceClockLogic::ProcessCardInput(const QString& aText, qint64 aElapsedMs)
{
    // The order is fixed: the right to type, the worker, the swipe time, the clock itself and,
    // only after a stored clock, the end of a leave. Each refusal returns early with the focus it
    // needs.
    TAttendanceOutcome out;
    out.Focus = TAttendanceFocus::CardEdit;
    // Typed by hand: a card reader delivers its number within ReadCardWaitMillisecond.
    if (aElapsedMs >= Settings.ReadCardWaitMillisecond && !HasRightChar(Settings.Rights, 68)) {
        out.How = TAttendanceOutcome::Show::AutoCloseBox;
        out.Message = u"对不起！您没有手工输入卡号的权限，请刷卡！"_s;
        return out;
    }
    const QString typed = aText.trimmed();
    // A card number names its worker; anything else is a worker number (F_ID), which the
    // attendance rows know by its archive id. An unknown text stays as it is.
    FAttWokrerID = typed;
    if (!typed.isEmpty() && cdsWorkerNameListClone.Active() &&
        (cdsWorkerNameListClone.Locate(u"F_CARDID"_s, OleVariant(typed)) ||
         cdsWorkerNameListClone.Locate(u"F_ID"_s, OleVariant(typed))))
        FAttWokrerID = text(cdsWorkerNameListClone, u"F_ARCHIVESID");
    // Milliseconds are dropped so that the time sent, the time shown and the end of a leave are
    // the same whole second.
    const QDateTime now = Clock::currentDateTime();
    FAttDateTime =
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    FAttDate = FAttDateTime.date();

    QString message;
    RefusalFocus = TAttendanceFocus::CardEdit;
    bool checked = false;
    int leave = 0;
    const bool clocked =
        clock(FAttWokrerID, QString(), 0, Settings.IsOutWithAtt, TAttendanceRule::ClockCheckWorker,
              message, &out.Worker, &checked, &leave);
    // A refused worker still shows as long as the server sent his number; the swipe time shows
    // only once he has passed the check.
    out.WorkerKnown = !out.Worker.Number.isEmpty();
    out.SwipeTime = checked ? dtText(FAttDateTime) : QString();
    if (!clocked) {
        out.How = TAttendanceOutcome::Show::Box;
        out.Message = message;
        out.Focus = RefusalFocus;
        return out;
    }
    out.Saved = true;
    out.SwipeTime.clear();
    out.Message = message;
    out.How = TAttendanceOutcome::Show::Tip;
    const OleVariant leaveDelta =
        leave > 0 ? endLeaveDelta(FAttWokrerID, out.Worker.Number) : OleVariant();
    // The server reported a leave, but it is no longer the single open one, so the plain success
    // tip stands.
    if (leaveDelta.isNull())
        return out;
    // The leave ends only with a stored clock; a failed end keeps the clock and says both.
    int errors = 0;
    QString told;
    TWorkerLeaveRuleClient().Save(leaveDelta, errors, told);
    if (errors != 0) {
        out.How = TAttendanceOutcome::Show::Box;
        out.Message = message + u"\n销假失败:"_s + told;
    } else {
        out.Message = message + u"\n销假成功"_s;
        // Under the outing rules an ended leave is told in the passing tip, otherwise in a box.
        out.How =
            Settings.IsOutWithAtt ? TAttendanceOutcome::Show::Tip : TAttendanceOutcome::Show::Box;
    }
    return out;
}

// The worker's one open leave ended at the swipe, as a change to save once the clock stands;
// a null value when it is no longer open.
OleVariant TAttendanceClockLogic::endLeaveDelta(const QString& aWorkerID, const QString& aNumber)
{
    TClientDataSet open;
    load(open, TWorkerLeaveRuleClient().GetUnLeaveByWorkerId(aWorkerID.trimmed(), Settings.ShopID));
    // Exactly one open leave is needed: with none there is nothing to end, and with several the
    // swipe does not say which one it ends.
    if (open.RecordCount() != 1)
        return OleVariant();
    open.First();
    open.Edit();
    open.FieldByName(u"F_ENDLEAVETIME")->SetAsDateTime(TDateTime::fromDateTime(FAttDateTime));
    open.FieldByName(u"F_REMARK")
        ->SetAsString(text(open, u"F_REMARK") + u"/打卡销假 工号:"_s + aNumber);
    open.Post();
    return open.Delta();
}

// The type -1 makes clock() leave out ClockDecide, so the worker is checked and no clock is
// decided. The result is whether the worker passed, not what clock() returned. A leave to end
// comes back as a change for the caller to save.
bool TAttendanceClockLogic::CheckWorkerForAttendance(const QString& aWorkerID, bool aIsQuiet,
                                                     QString& oMessage, TAttendanceWorker& oWorker,
                                                     OleVariant& oLeaveDelta)
{
    oLeaveDelta = OleVariant();
    int leave = 0;
    bool checked = false;
    const int quiet = aIsQuiet ? int(TAttendanceRule::ClockQuiet) : 0;
    clock(aWorkerID, QString(), -1, false, TAttendanceRule::ClockCheckWorker | quiet, oMessage,
          &oWorker, &checked, &leave);
    if (checked && leave > 0)
        oLeaveDelta = endLeaveDelta(aWorkerID, oWorker.Number);
    return checked;
}

// With the outing rules on, aAttType is ignored and 0 is sent. oLeaveDelta depends on the worker's
// check and not on the clock, so it can be filled although the method returns false; callers look
// at both before they save it.
bool TAttendanceClockLogic::UpdateExByWorkerId(const QDate& aDate, const QDateTime& aDateTime,
                                               const QString& aWorkerId, QString& oMessage,
                                               OleVariant& oLeaveDelta, int aAttType)
{
    FAttDate = aDate;
    FAttDateTime =
        QDateTime(aDateTime.date(), QTime(aDateTime.time().hour(), aDateTime.time().minute(),
                                          aDateTime.time().second()));
    oLeaveDelta = OleVariant();
    TAttendanceWorker worker;
    bool checked = false;
    int leave = 0;
    const bool clocked =
        clock(aWorkerId, QString(), Settings.IsOutWithAtt ? 0 : aAttType, Settings.IsOutWithAtt,
              TAttendanceRule::ClockCheckWorker | TAttendanceRule::ClockQuiet, oMessage, &worker,
              &checked, &leave);
    if (checked && leave > 0)
        oLeaveDelta = endLeaveDelta(aWorkerId, worker.Number);
    return clocked;
}

// ClockCheckWorker is not set here, so aWorkerNumber goes to the server just as the caller gives
// it.
bool TAttendanceClockLogic::DecideAttendance(const QString& aWorkerID, const QString& aWorkerNumber,
                                             int aAttType, bool aIsQuiet, QString& oMessage)
{
    return clock(aWorkerID, aWorkerNumber, aAttType, false,
                 aIsQuiet ? int(TAttendanceRule::ClockQuiet) : 0, oMessage);
}

bool TAttendanceClockLogic::DecideAttendanceWithOuting(const QString& aWorkerID,
                                                       const QString& aWorkerNumber, bool aIsQuiet,
                                                       QString& oMessage)
{
    return clock(aWorkerID, aWorkerNumber, 0, true, aIsQuiet ? int(TAttendanceRule::ClockQuiet) : 0,
                 oMessage);
}

// ---- one call: the server checks, decides and stores ----

// The swipe of FAttDateTime judged by the server from its own rows: the worker (with
// ClockCheckWorker), then, unless aAttType is -1, the clock rules (aOutings: those with
// outings) and the save with the queue state, in one transaction. What the queue is asked
// after the save follows here; its failure is told after the success and the row stands.
bool TAttendanceClockLogic::clock(const QString& aWorkerID, const QString& aWorkerNumber,
                                  int aAttType, bool aOutings, int aFlags, QString& oMessage,
                                  TAttendanceWorker* oWorker, bool* oChecked, int* oLeaveID)
{
    namespace A = TAttendanceRule;
    // ClockDecide is what separates a real clock from a mere check. The switches from Settings are
    // added on top of the caller's flags and never remove one.
    int flags = aFlags;
    if (aAttType >= 0)
        flags |= A::ClockDecide;
    const auto set = [&](bool aOn, int aFlag) {
        if (aOn)
            flags |= aFlag;
    };
    set(Settings.AttendanceMode, A::ClockScheduled);
    set(aOutings, A::ClockWithOutings);
    set(Settings.IsAttendanceJoinWorkerQueue, A::ClockJoinsQueue);
    set(Settings.IsChangedStopState, A::ClockChangesStopState);
    set(Settings.IsAllowOutOnNoAttendance, A::ClockOutWithoutAttendance);
    set(Settings.SycIsUseLeaveDay, A::ClockUsesLeaveDays);
    RefusalFocus = TAttendanceFocus::CardEdit;
    int refusal = 0, leave = 0, onDuty = -1, lateMinutes = 0;
    QString number, name, photo, scheduleID, caption, q, state;
    // A type of -1 travels as 0; the absent ClockDecide flag is what tells the server not to
    // decide.
    const bool done = TAttendanceRuleClient().ClockAttendance(
        Settings.ShopID, aWorkerID.trimmed(), aWorkerNumber, dtText(FAttDateTime),
        FAttDate.isValid() ? dateText(FAttDate) : QString(), std::max(aAttType, 0), flags,
        ChosenScheduleID, Settings.QueueStartTime, Settings.QueueEndTime,
        Settings.AttendanceDeferMinutes, oMessage, refusal, number, name, photo, leave, scheduleID,
        caption, q, state, onDuty, lateMinutes);
    // An answer without a shift leaves the last found shift and its caption standing.
    if (!scheduleID.isEmpty()) {
        glbScheduleID = scheduleID;
        ScheduleCaption = caption;
    }
    // The worker passed unless the refusal was his; his photo shows once he has.
    const bool checked = done || refusal >= 2;
    if (oWorker) {
        *oWorker = TAttendanceWorker();
        if (!number.isEmpty()) {
            oWorker->ArchivesID = aWorkerID.trimmed();
            oWorker->Number = number;
            oWorker->Name = name;
            if (checked)
                oWorker->PhotoFile = PhotoFileOf(Settings.LocalPhotoPath, photo);
        }
    }
    if (oChecked)
        *oChecked = checked;
    if (oLeaveID)
        *oLeaveID = leave;
    if (!done) {
        // Refusal 3 concerns the shift, so the focus goes to the shift list; every other refusal
        // returns to the card field.
        RefusalFocus = refusal == 3 ? TAttendanceFocus::ShiftCombo : TAttendanceFocus::CardEdit;
        return false;
    }
    if (aAttType < 0)
        return true;
    AttendanceState = state;
    if (!Settings.IsAttendanceJoinWorkerQueue)
        return true;
    // The queue after the row, as the shop's queue kind asks.
    QStringList warnings;
    // The clock is already stored at this point, so an EKivException from the queue becomes a
    // warning and the method still returns true. Letting it through would make a stored clock look
    // refused.
    try {
        TWorkerQueueRuleClient queue;
        queue.UpdateWorkerByDate(Clock::currentDateTime().toString(u"HH:mm:ss"_s), Settings.ShopID);
        const QString worker = aWorkerID.trimmed();
        if (Settings.WorkerQueueType == 1) {
            // Two cases lift the stop state in a dynamic queue: an on-duty clock with queue state
            // "4", or a late one at or above the limit. With a limit of 30, 30 late minutes count
            // and 29 do not; a limit of 0 turns the second case off.
            const bool cancel =
                (onDuty == 1 && q == u"4") || (state == kLate && Settings.TailLaterMinites > 0 &&
                                               lateMinutes >= Settings.TailLaterMinites);
            if (cancel)
                queue.CannelStopStateByDynamicQueue(Settings.ShopID, worker);
            // The dynamic queue is refreshed after each stored clock, the other kind only when a
            // stop state was lifted.
            queue.UpdateState(Settings.ShopID);
        } else if (onDuty == 1 && q == u"4") {
            queue.CannelStopStateByAptoticQueue(Settings.ShopID, worker);
            queue.UpdateState(Settings.ShopID);
        }
    } catch (const EKivException& e) {
        warnings << e.message();
    }
    // Quiet callers get no word of a failed queue update.
    if (!warnings.isEmpty() && !(aFlags & TAttendanceRule::ClockQuiet))
        oMessage += u'\n' + warnings.join(u'\n');
    return true;
}
