#include "AttendanceClock.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WorkerStateNames.h"
#include "proxies/AttendanceRuleClient.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/ScheduleRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

const QString kDateTimeFormat = u"yyyy-MM-dd HH:mm:ss"_s;
const QString kNoOnDuty = u"考勤异常：此次为下班考勤，   没有上班考勤"_s;
const QString kLate = u"迟到"_s;
const QString kEarly = u"早退"_s;
const QString kNormal = u"正常"_s;
constexpr qint64 kPhotoLimit = 2 * 1024 * 1024;

QString dtText(const QDateTime& aAt)
{
    return aAt.toString(kDateTimeFormat);
}

QString dateText(const QDate& aDay)
{
    return aDay.toString(u"yyyy-MM-dd"_s);
}

// A time of day to the second, as "HH:mm:ss" texts compare.
QTime timeOf(const TField* aField)
{
    if (!aField || aField->IsNull())
        return {};
    const QTime t = aField->AsDateTime().time();
    return QTime(t.hour(), t.minute(), t.second());
}

QTime parseTime(const QString& aText)
{
    const QTime t = QTime::fromString(aText.trimmed(), u"HH:mm:ss"_s);
    return t.isValid() ? t : QTime(0, 0);
}

QDateTime at(const QDate& aDay, const QTime& aTime)
{
    return QDateTime(aDay, aTime.isValid() ? aTime : QTime(0, 0));
}

// The end of a span that starts at aStart's time: the next day's when it sorts before.
QDateTime endAfter(const QDate& aDay, const QTime& aStart, const QTime& aEnd)
{
    return at(aEnd < aStart ? aDay.addDays(1) : aDay, aEnd);
}

qint64 wholeMinutes(const QDateTime& a, const QDateTime& b)
{
    return qAbs(a.secsTo(b)) / 60;
}

// At least as near to aOn as to aOff, in whole minutes.
bool nearerTo(const QDateTime& r, const QDateTime& aOn, const QDateTime& aOff)
{
    return wholeMinutes(r, aOn) <= wholeMinutes(r, aOff);
}

QString text(TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FieldByName(aField);
    return f ? f->AsString().trimmed() : QString();
}

QDateTime dateTimeOf(TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FieldByName(aField);
    if (!f || f->IsNull())
        return {};
    const QDateTime t = f->AsDateTime().toDateTime();
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

void load(TClientDataSet& ds, const OleVariant& aPacket)
{
    ds.SetFilter(QString());
    ds.SetFiltered(false);
    ds.SetData(aPacket);
    ds.Open();
}

} // namespace

struct TAttendanceClockLogic::Shift
{
    QString ID, Name, Type;
    QTime Time, TimeOff, OutTime, OutTimeOff;
    int DistanceMinute = 0, OutDistanceMinute = 0;
    QString TimePeriod; // F_SCHEDULETIMEAUTOID, empty when none
};

TAttendanceClockSettings TAttendanceClockSettings::FromParameters(const QString& aQueueStartTime,
                                                                  const QString& aQueueEndTime)
{
    const TShopWorkerQueueParameter& q = gShopWorkerQueueParameter;
    TAttendanceClockSettings s;
    s.ShopID = gShopID;
    s.QueueStartTime = aQueueStartTime;
    s.QueueEndTime = aQueueEndTime;
    s.UserName = gUserName;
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
    if (ChosenScheduleID.isEmpty() && !cdsSchedule.IsEmpty())
        ChosenScheduleID = text(cdsSchedule, u"F_ID");
}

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

void TAttendanceClockLogic::LoadDayAttendanceList(const QDate& aDate)
{
    load(cdsVAttendance,
         TAttendanceRuleClient().GetVByDate(dateText(aDate), TAppInfo::GetShopID(Settings.ShopID)));
}

QString TAttendanceClockLogic::PhotoFileOf(const QString& aFolder, const QString& aPhotoPath)
{
    // The path is server data: it may name a file below the photo folder, nothing else.
    const QString path = QString(aPhotoPath).replace(u'\\', u'/').trimmed();
    if (path.isEmpty() || aFolder.trimmed().isEmpty() || QDir::isAbsolutePath(path) ||
        path.contains(u':') || path.split(u'/').contains(u".."_s))
        return {};
    const QDir folder(aFolder.trimmed());
    const QFileInfo file(folder.absoluteFilePath(path));
    const QString root = QFileInfo(folder.absolutePath()).canonicalFilePath();
    const QString real = file.canonicalFilePath();
    if (root.isEmpty() || real.isEmpty() || !real.startsWith(root + u'/') || !file.isFile() ||
        file.size() > kPhotoLimit)
        return {};
    return real;
}

bool TAttendanceClockLogic::refuse(QString& oMessage, const QString& aText, TAttendanceFocus aFocus)
{
    oMessage = aText;
    RefusalFocus = aFocus;
    return false;
}

// ---- the window's input ----

TAttendanceOutcome TAttendanceClockLogic::ProcessCardInput(const QString& aText, qint64 aElapsedMs)
{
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
    const QDateTime now = Clock::currentDateTime();
    FAttDateTime =
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    FAttDate = FAttDateTime.date();

    QString message;
    OleVariant leaveDelta;
    RefusalFocus = TAttendanceFocus::CardEdit;
    const bool checked =
        CheckWorkerForAttendance(FAttWokrerID, false, message, out.Worker, leaveDelta);
    out.WorkerKnown = !out.Worker.Number.isEmpty();
    out.SwipeTime = checked ? dtText(FAttDateTime) : QString();
    if (!checked) {
        out.How = TAttendanceOutcome::Show::Box;
        out.Message = message;
        return out;
    }
    const bool clocked =
        Settings.IsOutWithAtt
            ? DecideAttendanceWithOuting(FAttWokrerID, out.Worker.Number, false, message)
            : DecideAttendance(FAttWokrerID, out.Worker.Number, 0, false, message);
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
        out.How =
            Settings.IsOutWithAtt ? TAttendanceOutcome::Show::Tip : TAttendanceOutcome::Show::Box;
    }
    return out;
}

bool TAttendanceClockLogic::CheckWorkerForAttendance(const QString& aWorkerID, bool aIsQuiet,
                                                     QString& oMessage, TAttendanceWorker& oWorker,
                                                     OleVariant& oLeaveDelta)
{
    oLeaveDelta = OleVariant();
    oWorker = TAttendanceWorker();
    const QString id = aWorkerID.trimmed();
    if (id.isEmpty())
        return refuse(oMessage, u"请输入工号！"_s);
    TClientDataSet worker;
    load(worker, TWorkerRuleClient().GetByID(id));
    if (worker.RecordCount() != 1)
        return refuse(oMessage, u"工号:"_s + id + u"不存在"_s);
    worker.First();
    oWorker.ArchivesID = id;
    oWorker.Number = text(worker, u"F_ID");
    oWorker.Name = text(worker, u"F_NAME");
    const QString state = text(worker, u"F_STATE");
    if (state == u"离职")
        return refuse(oMessage, u"工号:"_s + oWorker.Number + u"已离职"_s);
    if (state != u"正常" && state != u"休息")
        return refuse(oMessage,
                      aIsQuiet ? u"请先销假再考勤"_s : u"该工号职员未销假, 请先销假再考勤！"_s);
    if (Settings.SycIsUseLeaveDay) {
        TWorkerLeaveRuleClient leaves;
        if (leaves.CheckWorkerDontLeave(id, Settings.ShopID)) {
            TClientDataSet open;
            load(open, leaves.GetUnLeaveByWorkerId(id, Settings.ShopID));
            if (open.RecordCount() > 1)
                return refuse(oMessage, aIsQuiet ? u"多条未销假记录"_s
                                                 : u"多条未销假记录\n请通知钟房销假！"_s);
            if (open.RecordCount() == 1) {
                open.First();
                if (dateTimeOf(open, u"F_ENDTIME") < FAttDateTime)
                    return refuse(oMessage,
                                  aIsQuiet ? u"请假已超时"_s : u"请假已超时, 不允许考勤"_s);
                open.Edit();
                open.FieldByName(u"F_ENDLEAVETIME")
                    ->SetAsDateTime(TDateTime::fromDateTime(FAttDateTime));
                open.FieldByName(u"F_REMARK")
                    ->SetAsString(text(open, u"F_REMARK") + u"/打卡销假 工号:"_s + oWorker.Number);
                open.Post();
                oLeaveDelta = open.Delta();
            }
        }
    }
    oWorker.PhotoFile = PhotoFileOf(Settings.LocalPhotoPath, text(worker, u"F_PHOTOPATH"));
    return true;
}

bool TAttendanceClockLogic::UpdateExByWorkerId(const QDate& aDate, const QDateTime& aDateTime,
                                               const QString& aWorkerId, QString& oMessage,
                                               OleVariant& oLeaveDelta, int aAttType)
{
    FAttDate = aDate;
    FAttDateTime =
        QDateTime(aDateTime.date(), QTime(aDateTime.time().hour(), aDateTime.time().minute(),
                                          aDateTime.time().second()));
    TAttendanceWorker worker;
    if (!CheckWorkerForAttendance(aWorkerId, true, oMessage, worker, oLeaveDelta))
        return false;
    return Settings.IsOutWithAtt
               ? DecideAttendanceWithOuting(aWorkerId, worker.Number, true, oMessage)
               : DecideAttendance(aWorkerId, worker.Number, aAttType, true, oMessage);
}

// ---- the business day and the shift ----

QDate TAttendanceClockLogic::businessDate(const QDateTime& r) const
{
    return r.time() < parseTime(Settings.QueueStartTime) ? r.date().addDays(-1) : r.date();
}

bool TAttendanceClockLogic::findShift(const QString& aID, Shift& oShift) const
{
    if (aID.isEmpty() || !cdsSchedule.Active())
        return false;
    auto& ds = const_cast<TClientDataSet&>(cdsSchedule);
    if (!ds.Locate(u"F_ID"_s, OleVariant(aID)))
        return false;
    oShift.ID = aID;
    oShift.Name = text(ds, u"F_NAME");
    oShift.Type = text(ds, u"F_TYPE");
    oShift.Time = timeOf(ds.FieldByName(u"F_TIME"));
    oShift.TimeOff = timeOf(ds.FieldByName(u"F_TIMEOFF"));
    oShift.OutTime = timeOf(ds.FieldByName(u"F_OUTTIME"));
    oShift.OutTimeOff = timeOf(ds.FieldByName(u"F_OUTTIMEOFF"));
    oShift.DistanceMinute = ds.FieldByName(u"F_DISTANCEMINUTE")->AsInteger();
    oShift.OutDistanceMinute = ds.FieldByName(u"F_OUTDISTANCEMINUTE")->AsInteger();
    oShift.TimePeriod = text(ds, u"F_SCHEDULETIMEAUTOID");
    return true;
}

// The worker's shift of a day from his monthly schedule row; each month is read once a clock.
TClientDataSet& TAttendanceClockLogic::rosterMonthOf(const QString& aWorker, const QDate& aDay)
{
    const QString month = aDay.toString(u"yyyy-MM"_s);
    std::shared_ptr<TClientDataSet>& row = m_rosterMonths[month];
    if (!row) {
        row = std::make_shared<TClientDataSet>();
        load(*row, TDisposeRuleClient().GetByIDDate(aWorker, TDateTime::fromDate(aDay)));
    }
    return *row;
}

QString TAttendanceClockLogic::rosterShiftOf(const QString& aWorker, const QDate& aDay)
{
    TClientDataSet& row = rosterMonthOf(aWorker, aDay);
    if (row.IsEmpty())
        return {};
    row.First();
    return text(row, u"F_%1"_s.arg(aDay.day()));
}

// The day among D-2 .. D+2 whose shift starts or ends nearest the swipe; ties keep the
// earlier day, and within a day the start.
void TAttendanceClockLogic::nearestShiftDay(const QString& aWorker, QDate& ioDate)
{
    qint64 best = std::numeric_limits<quint32>::max();
    QDate chosen = ioDate;
    const qint64 r = FAttDateTime.toSecsSinceEpoch();
    for (int k = -2; k <= 2; ++k) {
        const QDate c = ioDate.addDays(k);
        Shift s;
        if (!findShift(rosterShiftOf(aWorker, c), s))
            continue;
        const QDateTime start = at(c, s.Time);
        const QDateTime end = endAfter(c, s.Time, s.TimeOff);
        for (const QDateTime& t : {start, end}) {
            const qint64 d = qAbs(r - t.toSecsSinceEpoch());
            if (d < best) {
                best = d;
                chosen = c;
            }
        }
    }
    ioDate = chosen;
}

bool TAttendanceClockLogic::resolveScheduled(const QString& aWorker, const QString& aNumber,
                                             QDate& D, Shift& oShift, QString& oMessage)
{
    nearestShiftDay(aWorker, D);
    glbAttendanceDeferDate = D.addDays(1);
    const QString id = rosterShiftOf(aWorker, D);
    if (id.isEmpty() || !findShift(id, oShift))
        return refuse(oMessage, u"员工:"_s + aNumber + u"没有排班"_s);
    glbScheduleID = id;
    ScheduleCaption = oShift.Name + u' ' + oShift.Time.toString(u"HH:mm:ss"_s) + u"--"_s +
                      oShift.TimeOff.toString(u"HH:mm:ss"_s);
    return true;
}

bool TAttendanceClockLogic::resolveManual(const QDate& /*D*/, Shift& oShift, QString& oMessage)
{
    if (!findShift(ChosenScheduleID, oShift))
        return refuse(oMessage, u"没有选择班次!"_s, TAttendanceFocus::ShiftCombo);
    return true;
}

// Manual-shift mode: a shift that starts before the queue day does starts on the next day.
QDateTime TAttendanceClockLogic::manualOnDue(const QDate& D, const Shift& aShift) const
{
    const QTime queueStart = parseTime(Settings.QueueStartTime);
    if (FAttDateTime.time() >= queueStart && aShift.Time < queueStart)
        return at(D.addDays(1), aShift.Time);
    return at(D, aShift.Time);
}

void TAttendanceClockLogic::loadShiftAttendance(const QDateTime& aOnDue, const QDateTime& aOffDue,
                                                const QString& aWorker)
{
    TAttendanceRuleClient rule;
    if (Settings.AttendanceMode)
        load(cdsAttendance, rule.GetByOnTime(dtText(aOnDue), dtText(aOffDue), aWorker,
                                             glbScheduleID, Settings.ShopID));
    else
        load(cdsAttendance,
             rule.GetByDateID(dtText(aOnDue.addSecs(-7200)), dtText(aOffDue.addSecs(7200)), aWorker,
                              ChosenScheduleID, Settings.ShopID, false));
}

QString TAttendanceClockLogic::newAttendanceID()
{
    return TAutoIDRuleClient().GetNewStringIDByShop(T_ATTENDANCE, Settings.ShopID);
}

void TAttendanceClockLogic::appendRow(const QString& aWorker, int aOnDuty, int aOut,
                                      const QDateTime& aDue, const QString& aRemark)
{
    cdsAttendance.Append();
    cdsAttendance.FieldByName(u"F_ID")->SetAsString(newAttendanceID());
    cdsAttendance.FieldByName(u"F_WORKERID")->SetAsString(aWorker.trimmed());
    cdsAttendance.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(FAttDateTime));
    cdsAttendance.FieldByName(u"F_ISONDUTY")->SetAsInteger(aOnDuty);
    cdsAttendance.FieldByName(u"F_ISOUT")->SetAsInteger(aOut);
    cdsAttendance.FieldByName(u"F_ISHANDCRAFT")->SetAsInteger(0);
    if (aDue.isValid())
        cdsAttendance.FieldByName(u"F_ONTIME")->SetAsDateTime(TDateTime::fromDateTime(aDue));
    if (!aRemark.isNull())
        cdsAttendance.FieldByName(u"F_REMARK")->SetAsString(aRemark);
}

QDateTime TAttendanceClockLogic::appendOnDutyRow(const QString& aWorker, const QDate& D,
                                                 QDateTime aOnDue)
{
    load(cdsAttedDanceDefer,
         TAttendanceRuleClient().GetAttenDanceDeferByWorkerId(aWorker.trimmed(), dateText(D)));
    QString remark = u"上班"_s;
    if (!cdsAttedDanceDefer.IsEmpty()) {
        cdsAttedDanceDefer.First();
        remark = u"上班延长-应到时间:"_s + dtText(aOnDue);
        aOnDue =
            aOnDue.addSecs(qint64(cdsAttedDanceDefer.FieldByName(u"F_MINUTE")->AsInteger()) * 60);
        remark += u" 延后时间:"_s + dtText(aOnDue);
    }
    appendRow(aWorker, 1, 0, aOnDue, remark);
    return aOnDue;
}

bool TAttendanceClockLogic::complete(const QString& aScheduleID, const QString& aState,
                                     QString aSummary, bool aIsQuiet, QString& oMessage)
{
    if (!aScheduleID.isEmpty())
        cdsAttendance.FieldByName(u"F_SCHEDULEID")->SetAsString(aScheduleID);
    cdsAttendance.FieldByName(u"F_STATE")->SetAsString(aState);
    aSummary += aState;
    if (!Settings.ShopID.isEmpty())
        cdsAttendance.FieldByName(u"F_SHOPID")->SetAsString(Settings.ShopID);
    const bool saved = saveAttendanceRecord(oMessage);
    if (saved && aIsQuiet)
        oMessage = aSummary;
    RefusalFocus = TAttendanceFocus::CardEdit;
    return saved;
}

// ---- the rules without outings ----

bool TAttendanceClockLogic::DecideAttendance(const QString& aWorkerID, const QString& aWorkerNumber,
                                             int aAttType, bool aIsQuiet, QString& oMessage)
{
    m_rosterMonths.clear();
    RefusalFocus = TAttendanceFocus::CardEdit;
    const QDateTime r = FAttDateTime;
    QDate D = businessDate(r);
    Shift shift;
    int kind = aAttType;
    int onTolerance = 0, offTolerance = 0;
    QDateTime onDue, offDue;
    QString scheduleID;
    if (Settings.AttendanceMode) {
        if (!resolveScheduled(aWorkerID, aWorkerNumber, D, shift, oMessage))
            return false;
        scheduleID = glbScheduleID;
        load(cdsCustomDispose,
             TDisposeRuleClient().GetCustomByDateOnlyNewest(dateText(D), Settings.ShopID));
        if (!shift.TimePeriod.isEmpty() && cdsScheduleTime.Active() &&
            cdsScheduleTime.Locate(u"F_AUTOID"_s, OleVariant(shift.TimePeriod.toInt()))) {
            const QTime onStart = timeOf(cdsScheduleTime.FieldByName(u"F_ONSTARTTIME"));
            const QTime onEnd = timeOf(cdsScheduleTime.FieldByName(u"F_ONENDTIME"));
            const QTime offStart = timeOf(cdsScheduleTime.FieldByName(u"F_OFFSTARTTIME"));
            const QTime offEnd = timeOf(cdsScheduleTime.FieldByName(u"F_OFFENDTIME"));
            const QDateTime onFrom = at(D, onStart), onUntil = endAfter(D, onStart, onEnd);
            const QDate B = offStart < onEnd ? D.addDays(1) : D;
            const QDateTime offFrom = at(B, offStart), offUntil = endAfter(B, offStart, offEnd);
            onTolerance = cdsScheduleTime.FieldByName(u"F_ONCOSTMINUTE")->AsInteger();
            offTolerance = cdsScheduleTime.FieldByName(u"F_OFFCOSTMINUTE")->AsInteger();
            const int found = r >= onFrom && r <= onUntil     ? 1
                              : r >= offFrom && r <= offUntil ? 2
                                                              : 0;
            if (found == 0)
                return refuse(oMessage, u"当前时间不能考勤"_s);
            if (aAttType != 0 && aAttType != found)
                return refuse(oMessage, aAttType == 1   ? u"当前时间不能上班考勤！"_s
                                        : aAttType == 2 ? u"没到签退时间！"_s
                                                        : u"你不能这样犯错误！"_s);
            kind = found;
        }
        if (cdsCustomDispose.Locate(u"F_WORKERID"_s, OleVariant(aWorkerID.trimmed()))) {
            const QTime start = timeOf(cdsCustomDispose.FieldByName(u"F_STARTTIME"));
            const QTime end = timeOf(cdsCustomDispose.FieldByName(u"F_ENDTIME"));
            onDue = at(D, start);
            offDue = endAfter(D, start, end);
        } else {
            onDue = at(D, shift.Time);
            offDue = endAfter(D, shift.Time, shift.TimeOff);
        }
    } else {
        if (!resolveManual(D, shift, oMessage))
            return false;
        scheduleID = shift.ID;
        onDue = manualOnDue(D, shift);
        offDue = endAfter(onDue.date(), shift.Time, shift.TimeOff);
    }
    loadShiftAttendance(onDue, offDue, aWorkerID);
    const QString name = shift.Name;
    const auto hasRow = [&](int aOnDuty) {
        return cdsAttendance.Locate(u"F_ISONDUTY"_s, OleVariant(aOnDuty));
    };
    const auto offDutyRow = [&](const QString& aRemark) {
        appendRow(aWorkerID, 0, 0, offDue, aRemark);
    };
    if (kind == 1) {
        if (hasRow(1))
            return refuse(oMessage, name + u":已经签到成功!"_s);
        const QDateTime due = appendOnDutyRow(aWorkerID, D, onDue);
        return complete(scheduleID, r > due.addSecs(qint64(onTolerance) * 60) ? kLate : kNormal,
                        name + u":上班签到,"_s, aIsQuiet, oMessage);
    }
    if (kind == 2) {
        if (hasRow(0))
            return refuse(oMessage, name + u":已经签退成功!"_s);
        offDutyRow(QString());
        return complete(scheduleID,
                        r.addSecs(qint64(offTolerance) * 60) >= offDue ? kNormal : kEarly,
                        name + u":下班签退,"_s, aIsQuiet, oMessage);
    }
    const int rows = cdsAttendance.RecordCount();
    if (rows == 0) {
        if (nearerTo(r, onDue, offDue)) {
            const QDateTime due = appendOnDutyRow(aWorkerID, D, onDue);
            return complete(scheduleID, r > due ? kLate : kNormal, name + u"上班"_s, aIsQuiet,
                            oMessage);
        }
        offDutyRow(kNoOnDuty);
        return complete(scheduleID, r < offDue ? kEarly : kNormal, name + u"下班"_s, aIsQuiet,
                        oMessage);
    }
    if (rows == 1) {
        if (nearerTo(r, onDue, offDue))
            return refuse(oMessage, name + u":已经上班考勤"_s);
        cdsAttendance.First();
        const QDateTime before = dateTimeOf(cdsAttendance, u"F_DATETIME");
        if (!nearerTo(before, onDue, offDue))
            return refuse(oMessage,
                          aIsQuiet ? name + u":已经下班考勤"_s
                                   : u"已经下班考勤了!\n提示：您当日没有上班考勤， 只有下班考勤"_s);
        const qint64 m = wholeMinutes(r, before);
        if (m < shift.DistanceMinute)
            return refuse(oMessage,
                          aIsQuiet
                              ? name + u":已经下班考勤"_s
                              : u"您上班考勤刚过%1分钟，\n请再过%2分钟后来下班考勤。"_s.arg(m).arg(
                                    shift.DistanceMinute - m));
        offDutyRow(QString());
        return complete(scheduleID, r < offDue ? kEarly : kNormal, name + u"下班"_s, aIsQuiet,
                        oMessage);
    }
    if (rows == 2)
        return refuse(oMessage,
                      aIsQuiet ? u"您已经考勤成功"_s : u"您当日已经上下班考勤过了, 请检查！"_s);
    return refuse(oMessage, u"考勤次数出现异常"_s);
}

// ---- the rules with outings ----

bool TAttendanceClockLogic::DecideAttendanceWithOuting(const QString& aWorkerID,
                                                       const QString& aWorkerNumber, bool aIsQuiet,
                                                       QString& oMessage)
{
    m_rosterMonths.clear();
    RefusalFocus = TAttendanceFocus::CardEdit;
    const QDateTime s = FAttDateTime;
    QDate D = businessDate(s);
    Shift shift;
    QDateTime P, O, OS, OE;
    int A = 0, N = 0;
    bool goingOut = false, comingBack = false;
    QString scheduleID;
    if (Settings.AttendanceMode) {
        if (!resolveScheduled(aWorkerID, aWorkerNumber, D, shift, oMessage))
            return false;
        scheduleID = glbScheduleID;
        P = at(D, shift.Time);
        O = endAfter(D, shift.Time, shift.TimeOff);
        TAttendanceRuleClient().GetCountByWorkerId(dtText(P.addSecs(-7200)),
                                                   dtText(O.addSecs(7200)), aWorkerID, scheduleID,
                                                   Settings.ShopID, A, N);
        if ((Settings.IsAllowOutOnNoAttendance || A > 0) && shift.OutTime.isValid() &&
            shift.OutTimeOff.isValid()) {
            if (shift.OutTimeOff < shift.OutTime) {
                OS = at(D, shift.OutTime);
                OE = at(D.addDays(1), shift.OutTimeOff);
            } else if (shift.OutTime < shift.Time) {
                OS = at(D.addDays(1), shift.OutTime);
                OE = at(D.addDays(1), shift.OutTimeOff);
            } else {
                OS = at(D, shift.OutTime);
                OE = at(D, shift.OutTimeOff);
            }
            if (N % 2 != 0)
                comingBack = nearerTo(s, OE, O);
            else
                goingOut = s >= OS && s <= OE;
        }
    } else {
        if (!resolveManual(D, shift, oMessage))
            return false;
        scheduleID = shift.ID;
        P = manualOnDue(D, shift);
        O = shift.Type == u"上下班" ? endAfter(P.date(), shift.Time, shift.TimeOff) : P;
    }
    const QString name = shift.Name;

    if (shift.Type == u"外出") {
        // An outing shift: leaving and coming back alternate over the business day, each
        // return due F_TIME after its departure. The rows keep the shift so the next swipe
        // finds them.
        const auto [from, until] = BusinessDay(D);
        load(cdsAttendance,
             TAttendanceRuleClient().GetByDateID(dtText(from), dtText(until.addSecs(-1)), aWorkerID,
                                                 scheduleID, Settings.ShopID, false));
        const bool back = cdsAttendance.RecordCount() % 2 != 0;
        QDateTime due = s;
        if (back) {
            cdsAttendance.Last();
            due = dateTimeOf(cdsAttendance, u"F_DATETIME").addSecs(QTime(0, 0).secsTo(shift.Time));
        }
        const QString kindText = back ? u"回来"_s : u"外出"_s;
        appendRow(aWorkerID, back ? 1 : 0, 0, due, back ? u"外出考勤-回来"_s : u"外出考勤-出去"_s);
        const QString state = s > due ? kLate : kNormal;
        return complete(scheduleID, state, kindText + state, aIsQuiet, oMessage);
    }

    loadShiftAttendance(P, O, aWorkerID);
    if (goingOut) {
        appendRow(aWorkerID, 0, 1, OS, u"外出考勤-出去"_s);
        return complete(scheduleID, kNormal, name + u"外出"_s, aIsQuiet, oMessage);
    }
    if (comingBack) {
        // Measured from the departure being ended: the worker's newest outing row.
        TClientDataSet outings;
        load(outings,
             TAttendanceRuleClient().GetByDateID(dtText(P.addSecs(-7200)), dtText(O.addSecs(7200)),
                                                 aWorkerID, scheduleID, Settings.ShopID, true));
        QDateTime left;
        for (outings.First(); !outings.Eof(); outings.Next())
            if (const QDateTime t = dateTimeOf(outings, u"F_DATETIME"); !left.isValid() || t > left)
                left = t;
        const qint64 m = left.isValid() ? wholeMinutes(s, left) : shift.OutDistanceMinute;
        if (m < shift.OutDistanceMinute)
            return refuse(oMessage,
                          aIsQuiet
                              ? u"您已经外出成功"_s
                              : u"您外出考勤刚过%1分钟，\n请再过%2分钟后来外出考勤。"_s.arg(m).arg(
                                    shift.OutDistanceMinute - m));
        appendRow(aWorkerID, 1, 1, OE, u"外出考勤-回来"_s);
        return complete(scheduleID, s > OE ? kLate : kNormal, name + u"外出回来"_s, aIsQuiet,
                        oMessage);
    }

    const int c = Settings.AttendanceMode ? A : cdsAttendance.RecordCount();
    const auto onDuty = [&] {
        const QDateTime due = appendOnDutyRow(aWorkerID, D, P);
        return complete(scheduleID, s > due ? kLate : kNormal, name + u"上班"_s, aIsQuiet,
                        oMessage);
    };
    const auto offDuty = [&](const QString& aRemark) {
        appendRow(aWorkerID, 0, 0, O, aRemark);
        return complete(scheduleID, s < O ? kEarly : kNormal, name + u"下班"_s, aIsQuiet, oMessage);
    };
    if (c == 0) {
        if (shift.Type == u"上下班")
            return nearerTo(s, P, O) ? onDuty() : offDuty(kNoOnDuty);
        if (shift.Type == u"上班")
            return onDuty();
        return offDuty(u"下班"_s);
    }
    if (c == 1) {
        if (shift.Type == u"上班" || shift.Type == u"下班")
            return refuse(oMessage,
                          aIsQuiet ? name + u":您已经考勤"_s : u"该班次您已经考勤过了,请检查!"_s);
        if (nearerTo(s, P, O))
            return refuse(oMessage, name + u":已经上班考勤"_s);
        if (cdsAttendance.IsEmpty())
            return refuse(oMessage, u"考勤次数出现异常"_s);
        cdsAttendance.First();
        const QDateTime before = dateTimeOf(cdsAttendance, u"F_DATETIME");
        if (!nearerTo(before, P, O))
            return refuse(oMessage,
                          aIsQuiet ? name + u":已经下班考勤"_s
                                   : u"已经下班考勤了!\n提示：您当日没有上班考勤， 只有下班考勤"_s);
        const qint64 m = wholeMinutes(s, before);
        if (m < shift.DistanceMinute)
            return refuse(oMessage,
                          aIsQuiet
                              ? name + u":已经下班考勤"_s
                              : u"您上班考勤刚过%1分钟，\n请再过%2分钟后来下班考勤。"_s.arg(m).arg(
                                    shift.DistanceMinute - m));
        return offDuty(u"下班"_s);
    }
    if (c == 2)
        return refuse(oMessage,
                      aIsQuiet ? u"您已经考勤成功"_s : u"您当日已经上下班考勤过了, 请检查！"_s);
    return refuse(oMessage, u"考勤次数出现异常"_s);
}

// ---- the save ----

// A normal off-duty clock long after its due time moves the next day's start later.
bool TAttendanceClockLogic::autoDeferAfterOvertime()
{
    if (!Settings.AttendanceMode || Clock::currentDate() > FAttDate)
        return true;
    // The row decides first: most clocks defer nothing and need no roster.
    const qint64 m = wholeMinutes(dateTimeOf(cdsAttendance, u"F_ONTIME"),
                                  dateTimeOf(cdsAttendance, u"F_DATETIME"));
    if (text(cdsAttendance, u"F_STATE") != kNormal ||
        cdsAttendance.FieldByName(u"F_ISONDUTY")->AsInteger() != 0 ||
        Settings.AttendanceDeferMinutes <= 0 || m <= Settings.AttendanceDeferMinutes)
        return true;
    const QString worker = text(cdsAttendance, u"F_WORKERID");
    // The next day's roster row as this clock read it (the month is read once a clock).
    const QString next = rosterShiftOf(worker, glbAttendanceDeferDate);
    cdsDispose.SetData(rosterMonthOf(worker, glbAttendanceDeferDate).Data());
    cdsDispose.Open();
    Shift shift;
    if (next.isEmpty() || !findShift(next, shift))
        return true;
    try {
        const QString id =
            TAutoIDRuleClient().GetNewStringIDByShop(T_ATTENDANCEDEFER, Settings.ShopID);
        TAttendanceRuleClient rule;
        load(cdsAttedDanceDefer, rule.GetAttenDanceDeferByID(u"-1"_s));
        cdsAttedDanceDefer.EmptyDataSet();
        cdsAttedDanceDefer.Append();
        auto set = [&](const char16_t* f, const QString& v) {
            cdsAttedDanceDefer.FieldByName(f)->SetAsString(v);
        };
        set(u"F_ID", id);
        set(u"F_USERNAME", Settings.UserName);
        cdsAttedDanceDefer.FieldByName(u"F_MINUTE")->SetAsInteger(int(m));
        set(u"F_WORKERID", worker);
        cdsAttedDanceDefer.FieldByName(u"F_PREDATETIME")->SetAsDateTime(Clock::now());
        cdsAttedDanceDefer.FieldByName(u"F_NEXTWROKERDATE")
            ->SetAsDateTime(TDateTime::fromDate(glbAttendanceDeferDate));
        cdsAttedDanceDefer.FieldByName(u"F_PREWORKERDATATIME")
            ->SetAsDateTime(TDateTime::fromDateTime(at(glbAttendanceDeferDate, shift.Time)));
        set(u"F_CAUSE", u"考勤加班，自动上班考勤延时"_s);
        cdsAttedDanceDefer.Post();
        if (cdsAttedDanceDefer.ChangeCount() == 0)
            return true;
        int errors = 0;
        QString told;
        rule.SaveAttenDanceDefer(cdsAttedDanceDefer.Delta(), errors, told);
        return errors == 0;
    } catch (const EKivException&) {
        return false;
    }
}

bool TAttendanceClockLogic::saveAttendanceRecord(QString& oMessage)
{
    if (cdsAttendance.State() == dsEdit || cdsAttendance.State() == dsInsert)
        cdsAttendance.Post();
    if (!autoDeferAfterOvertime()) {
        cdsAttendance.CancelUpdates();
        return refuse(oMessage, u"考勤自动延时失败！"_s);
    }
    if (cdsAttendance.ChangeCount() == 0)
        return refuse(oMessage, QString());
    const QString worker = text(cdsAttendance, u"F_WORKERID");
    const bool onDuty = cdsAttendance.FieldByName(u"F_ISONDUTY")->AsInteger() == 1;
    const bool isOut = cdsAttendance.FieldByName(u"F_ISOUT")->AsInteger() == 1;
    QString state = onDuty ? u"1"_s : u"3"_s;
    const QString out = !onDuty && isOut ? u"1"_s : u"0"_s;
    const bool checkClock = !onDuty;
    QString q;
    if (Settings.IsAttendanceJoinWorkerQueue) {
        q = TWorkerQueueRuleClient().GetWorkerStateById(Settings.ShopID, worker).trimmed();
        if (!Settings.IsChangedStopState && q == u"4")
            state = u"4"_s;
    }
    int errors = 0;
    QString told;
    {
        TAttendanceRuleClient rule;
        const bool later = rule.CheckIsAfterAtt(dtText(FAttDateTime), worker);
        const QString stateName = WorkerStateName(state.toInt());
        cdsAttendance.Edit();
        TField* remark = cdsAttendance.FieldByName(u"F_REMARK");
        if (!later) {
            const QString kindText = isOut && Settings.IsOutWithAtt
                                         ? (onDuty ? u" 回来考勤"_s : u" 外出考勤"_s)
                                         : (onDuty ? u" 上班考勤"_s : u" 下班考勤"_s);
            remark->SetAsString(remark->AsString() + kindText + u" 钟态:"_s + stateName);
            cdsAttendance.Post();
            rule.SaveAttenDance(cdsAttendance.Delta(), Settings.ShopID, worker, state, out,
                                checkClock, errors, told);
        } else {
            remark->SetAsString((onDuty ? u"下载超时，未更新状态: 上班 钟态:"_s
                                        : u"下载超时，未更新状态: 下班 钟态:"_s) +
                                stateName);
            cdsAttendance.Post();
            rule.Save(cdsAttendance.Delta(), errors, told);
        }
    }
    if (errors != 0)
        return refuse(oMessage, u"保存信息时有错误产生，请检查！"_s + told);
    cdsAttendance.MergeChangeLog();

    // The row stands; what the queue calls after it could not do is told after the success.
    QStringList warnings;
    if (!told.trimmed().isEmpty())
        warnings << told.trimmed();
    if (Settings.IsAttendanceJoinWorkerQueue) {
        try {
            TWorkerQueueRuleClient queue;
            queue.UpdateWorkerByDate(Clock::currentDateTime().toString(u"HH:mm:ss"_s),
                                     Settings.ShopID);
            if (Settings.WorkerQueueType == 1) {
                bool cancel = onDuty && q == u"4";
                if (!cancel && text(cdsAttendance, u"F_STATE") == kLate &&
                    Settings.TailLaterMinites > 0 &&
                    wholeMinutes(dateTimeOf(cdsAttendance, u"F_DATETIME"),
                                 dateTimeOf(cdsAttendance, u"F_ONTIME")) >=
                        Settings.TailLaterMinites)
                    cancel = true;
                if (cancel)
                    queue.CannelStopStateByDynamicQueue(Settings.ShopID, worker);
                queue.UpdateState(Settings.ShopID);
            } else if (onDuty && q == u"4") {
                queue.CannelStopStateByAptoticQueue(Settings.ShopID, worker);
                queue.UpdateState(Settings.ShopID);
            }
        } catch (const EKivException& e) {
            warnings << e.message();
        }
    }
    oMessage = u"恭喜，考勤成功！"_s;
    if (!warnings.isEmpty())
        oMessage += u'\n' + warnings.join(u'\n');
    return true;
}
