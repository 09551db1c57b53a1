/*
 * Runs the station's timed background jobs: Configure switches each job on or off and sets how it
 * falls due, and CheckTime walks them by number on each pass, runs those that are due and logs
 * what they let escape. A typical job asks the server for rows through a rule client, walks them
 * as a dataset, sends a change back and then announces it by voice, watch or printer. Steps that
 * touch the shared journal, the lookups or the voice output go through ui(), which waits for them.
 * Configure must come before CheckTime and ServerNow, because it sets the starting times and the
 * base of the server clock. The arrangement job also needs LoadTimePoints, whose list it shares
 * with the file of time points. The free functions hold the date, time and merge rules apart from
 * the job state.
 */
#include "BackgroundJobs.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "Gbk.h"
#include "Kiv.WorkerQueue.Arrange.h"
#include "KivDeskRoutines.h"
#include "LocalClock.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "SmsOutbox.h"
#include "SmsTemplate.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/DepurateRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RemindSchemeRuleClient.h"
#include "proxies/ReportPrintRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/SMSRuleClient.h"
#include "proxies/WaitingTimeForAutoChangedWorkerRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

// Joined with commas, the results form lists such as '12','15' for the server calls that take
// several ids. Other calls, such as GetNotCheckOutRoom, are given the bare id, which is why
// runPriorToCheckout keeps both forms.
QString bgjQuoted(const QString& aId)
{
    return u"'"_s + aId + u"'"_s;
}

// A packet of the server as a dataset to walk.
std::unique_ptr<TClientDataSet> bgjDataSet(const OleVariant& aPacket)
{
    auto ds = std::make_unique<TClientDataSet>();
    // A null packet is not loaded, so the caller still gets an object but one without data. That
    // is why several callers test Active() before they look at fields or rows.
    if (!aPacket.isNull())
        ds->SetData(aPacket);
    return ds;
}

// Reads through FindField, so a packet that lacks the column gives an empty text just as an empty
// value does. Use FieldByName where a missing column must not pass for an empty one.
QString bgjText(const TClientDataSet& aDs, const QString& aField)
{
    const TField* f = aDs.FindField(aField);
    return f ? f->AsString() : QString();
}

// The clock word of a technician line: the queue state's word, prefixed for overtime, and
// the preferred clock told apart from a named one.
QString bgjClockWord(const QString& aType, const QString& aQueueState)
{
    static const QStringList words{u"优钟"_s, u"排钟"_s, u"点钟"_s,
                                   u"奖钟"_s, u"罚钟"_s, u"加钟"_s};
    bool ok = false;
    const int state = aQueueState.toInt(&ok);
    // States 1 to 6 index the list from 0, and anything else, text included, leaves the word
    // empty. State "2" gives 排钟; with the type 加班 the same state gives 加班排钟. For the type 优钟 the
    // list is not used: state "3" turns it into 点钟 and other states leave 优钟.
    const QString word = ok && state >= 1 && state <= 6 ? words.at(state - 1) : QString();
    if (aType == u"加班"_s)
        return u"加班"_s + word;
    if (aType == u"优钟"_s)
        return aQueueState == u"3"_s ? u"点钟"_s : u"优钟"_s;
    return word;
}

// The journal's change packet of a conversion of prepaid bills (aQuotedIds): one row keyed
// by the id list. A list too long for the journal's key or bill field would be refused by the
// journal, and with it every later run over the same bills: then each bill gets a row of its
// own, all in the one packet.
OleVariant bgjPriorJournal(const QStringList& aQuotedIds)
{
    const QString table = u"T_RECEIVE"_s;
    const QString operation = u"预结转结账"_s;
    auto remark = [](const QString& aIds) -> QString {
        return u"【后台服务】预结账单("_s + aIds + u")转成结账单"_s;
    };
    // The list must not be empty, since the split form below takes its last element. The caller
    // returns early when there are no bills, which guarantees this.
    const QString ids = aQuotedIds.join(u',');
    // Size is compared in GBK bytes, not in characters. The ids '101' and '102' with their quotes
    // and comma take 11 bytes, so a field of size 10 forces the split into rows. Without a journal
    // dataset, a matching field or a positive size there is no limit to keep, and the list counts
    // as fitting.
    auto fits = [&](const char16_t* aField) {
        const TField* f = gLogDataSet ? gLogDataSet->FindField(aField) : nullptr;
        return !f || f->Size() <= 0 || Gbk::byteLength(ids) <= f->Size();
    };
    // Starting afresh keeps rows left in the journal by an earlier operation out of the packet
    // built here.
    TKivLog::Start();
    if (fits(u"F_KEYID") && fits(u"F_RECEIVEID"))
        return TKivLog::GetDataUploadLog(table, ids, operation, remark(ids), {QString(), ids});
    // The loop stops one short of the end because the last bill's row is made by GetDataUploadLog,
    // which also returns the packet. With three bills, two rows are created here and the third
    // below.
    for (qsizetype i = 0; i + 1 < aQuotedIds.size(); ++i)
        TKivLog::CreateDataUploadLog(table, aQuotedIds.at(i), operation, remark(aQuotedIds.at(i)),
                                     TArrStr{QString(), aQuotedIds.at(i)});
    return TKivLog::GetDataUploadLog(table, aQuotedIds.last(), operation, remark(aQuotedIds.last()),
                                     {QString(), aQuotedIds.last()});
}

} // namespace

// The server's list decides which points exist, their times and their order; a point known only
// locally is dropped. The local list contributes just the run mark, matched by id, and only when
// it is from aToday, so yesterday's mark lets the point run again. If an id occurs twice locally,
// the later valid mark wins. The result has one entry per server point in the same order, which
// MergeQueueTimePointFile relies on.
QList<TQueueTimePoint> MergeQueueTimePoints(const QList<TQueueTimePoint>& aServer,
                                            const QList<TQueueTimePoint>& aLocal,
                                            const QDate& aToday)
{
    QList<TQueueTimePoint> merged;
    for (const TQueueTimePoint& server : aServer) {
        TQueueTimePoint point = server;
        // A run mark that came with the server's point is discarded, because whether the
        // arrangement ran is a matter of this station.
        point.runTime = {};
        for (const TQueueTimePoint& local : aLocal)
            if (local.id == server.id && local.runTime.isValid() &&
                local.runTime.date() == aToday)
                point.runTime = local.runTime;
        merged.append(point);
    }
    return merged;
}

// The fee is due again from the same day of the next month, and at once for a member without a
// valid last charge. A charge on the 15th is due from the 15th of the following month. Where that
// day does not exist Qt takes the month's last day, so a charge on January 31 is due at the end of
// February.
bool SmsMonthFeeDue(const QDateTime& aLastCharge, const QDate& aToday)
{
    if (!aLastCharge.isValid())
        return true;
    QDate last = aLastCharge.date();
    // A leap-day charge is treated as made on February 28, so it is due on March 28 and not on
    // March 29.
    if (last.month() == 2 && last.day() == 29)
        last = last.addDays(-1);
    return aToday >= last.addMonths(1);
}

namespace {

// Accepts a time, a date with time, or text, and returns an invalid QTime when nothing can be
// read, which QueueTimePointToRun then skips. Text is tried as "hh:mm:ss", then as "hh:mm", and
// last by its final eight characters, so "2000-01-01 09:30:00" is read from "09:30:00".
QTime bgjTimeOf(const TField* aField)
{
    if (!aField || aField->IsNull())
        return {};
    if (aField->DataType() == ftTime || aField->DataType() == ftDateTime)
        return aField->AsDateTime().toDateTime().time();
    const QString text = aField->AsString().trimmed();
    QTime time = QTime::fromString(text, u"hh:mm:ss"_s);
    if (!time.isValid())
        time = QTime::fromString(text, u"hh:mm"_s);
    if (!time.isValid())
        time = QTime::fromString(text.right(8), u"hh:mm:ss"_s);
    return time;
}

// The station's file of time points; empty (no dataset) when it is missing or unreadable.
std::unique_ptr<TClientDataSet> bgjLoadPointFile(const QString& aFile)
{
    auto local = std::make_unique<TClientDataSet>();
    if (!QFile::exists(aFile))
        return local;
    try {
        local->LoadFromFile(aFile);
        // The functions that use this file read these two columns without checking for them. A
        // file that loads but lacks one is therefore replaced by an inactive dataset, the same
        // answer as for a missing file.
        if (!local->FindField(u"F_ID") || !local->FindField(u"F_RunTime"))
            local = std::make_unique<TClientDataSet>();
    } catch (...) {
        // A load that raised may have left the object half filled, so a fresh one is returned and
        // callers can rely on Active() alone.
        local = std::make_unique<TClientDataSet>();
    }
    return local;
}

// Walks the dataset from its first row and leaves the cursor at the end. F_TIME may be absent and
// then gives an invalid time, while F_RunTime has been checked by bgjLoadPointFile. An empty
// F_RunTime becomes an invalid QDateTime, meaning the point has no run mark.
QList<TQueueTimePoint> bgjPointsOf(TClientDataSet& aPoints)
{
    QList<TQueueTimePoint> points;
    for (aPoints.First(); !aPoints.Eof(); aPoints.Next()) {
        const TField* run = aPoints.FieldByName(u"F_RunTime");
        points.append({aPoints.FieldByName(u"F_ID")->AsString(),
                       bgjTimeOf(aPoints.FindField(u"F_TIME")),
                       run->IsNull() ? QDateTime() : run->AsDateTime().toDateTime()});
    }
    return points;
}

} // namespace

// Rewrites the station's file from the server's packet while keeping today's run marks, so a
// restart does not repeat an arrangement already done today. The old file is read completely
// before the new one is saved to the same path. An error while saving reaches the caller, and the
// merged list is then not returned.
QList<TQueueTimePoint> MergeQueueTimePointFile(const OleVariant& aServer, const QString& aFile,
                                               const QDate& aToday)
{
    auto server = bgjDataSet(aServer);
    // With no usable answer from the server the file is left as it is, so the run marks in it
    // survive. The returned list is empty, which leaves no point to run.
    if (!server->Active() || server->IsEmpty() || !server->FindField(u"F_ID"))
        return {};
    std::unique_ptr<TClientDataSet> local = bgjLoadPointFile(aFile);
    QList<TQueueTimePoint> saved;
    if (local->Active())
        saved = bgjPointsOf(*local);

    // The file's rows take the server's fields and their own run marks.
    QList<TQueueTimePoint> serverPoints;
    for (server->First(); !server->Eof(); server->Next())
        serverPoints.append({server->FieldByName(u"F_ID")->AsString(),
                             bgjTimeOf(server->FindField(u"F_TIME")), {}});
    const QList<TQueueTimePoint> merged = MergeQueueTimePoints(serverPoints, saved, aToday);

    TClientDataSet out;
    for (int i = 0; i < server->FieldCount(); ++i) {
        const TField* f = server->Field(i);
        // A run column of the server is left out whatever its letter case, and one of date-time
        // type is added after the loop. The file thus has a single F_RunTime, in a type the marks
        // can be written to.
        if (f->FieldName().compare(u"F_RunTime"_s, Qt::CaseInsensitive) != 0)
            out.AddFieldDef(f->FieldName(), f->DataType(), f->Size());
    }
    out.AddFieldDef(u"F_RunTime"_s, ftDateTime);
    out.CreateDataSet();
    int row = 0;
    // The row counter moves with the server cursor, and merged has the same order and length, so
    // row 2 of the packet takes mark 2. The inner loop ends before the last column because that is
    // the added F_RunTime, which the packet need not contain.
    for (server->First(); !server->Eof(); server->Next(), ++row) {
        out.Append();
        for (int i = 0; i < out.FieldCount() - 1; ++i)
            out.Field(i)->SetValue(server->FieldByName(out.Field(i)->FieldName())->Value());
        const QDateTime run = merged.at(row).runTime;
        if (run.isValid())
            out.FieldByName(u"F_RunTime")->SetAsDateTime(TDateTime::fromDateTime(run));
        out.Post();
    }
    // The appended rows are folded into the base data first, so the file holds plain rows and no
    // log of pending insertions.
    out.MergeChangeLog();
    out.SaveToFile(aFile);
    return merged;
}

// Answers with a message that starts with the arrangement's own failure prefix when the file is
// unusable or the id is not in it. Run is not given the id: the row on which Locate leaves the
// cursor is what tells it the point.
QString ArrangeQueueTimePoint(const QString& aFile, const QString& aTimePointId,
                              const QString& aShopID, const QString& aAppPath)
{
    std::unique_ptr<TClientDataSet> points = bgjLoadPointFile(aFile);
    if (!points->Active() || !points->Locate(u"F_ID"_s, OleVariant(aTimePointId)))
        return TWorkerQueueArrange::FailedPrefix + u"没有找到整理时间点 "_s + aTimePointId;
    return TWorkerQueueArrange::Run(*points, aShopID, aAppPath);
}

// Writes the marks into the rows already in the file and changes no other column. A point missing
// from the file is skipped, a row without a point in the list keeps its mark, and a missing or
// unreadable file is not created here. An invalid runTime empties the field, so a mark can also be
// taken back.
void SaveQueueTimePointMarks(const QString& aFile, const QList<TQueueTimePoint>& aPoints)
{
    std::unique_ptr<TClientDataSet> local = bgjLoadPointFile(aFile);
    if (!local->Active())
        return;
    for (const TQueueTimePoint& point : aPoints) {
        if (!local->Locate(u"F_ID"_s, OleVariant(point.id)))
            continue;
        local->Edit();
        if (point.runTime.isValid())
            local->FieldByName(u"F_RunTime")->SetAsDateTime(TDateTime::fromDateTime(point.runTime));
        else
            local->FieldByName(u"F_RunTime")->Clear();
        local->Post();
    }
    local->MergeChangeLog();
    local->SaveToFile(aFile);
}

// Gives the x position to move the cursor to, or nothing when it is already on the monitor. The
// right edge is exclusive: with left 1920 and width 1920, 3839 stays, 3840 goes to 3835 and 1900
// goes to 1925. Landing five pixels inside keeps the cursor clear of the border it crossed.
std::optional<int> KeptMouseX(int aCursorX, int aMonitorLeft, int aMonitorWidth)
{
    if (aCursorX >= aMonitorLeft + aMonitorWidth)
        return aMonitorLeft + aMonitorWidth - 5;
    if (aCursorX < aMonitorLeft)
        return aMonitorLeft + 5;
    return std::nullopt;
}

// The first point in list order whose time passed less than an hour ago decides the answer: its
// index if it has not run today, otherwise nothing. At 10:20 a point at 09:30 is 3000 seconds old
// and still counts; at 10:30 it is 3600 seconds old and no longer does.
std::optional<int> QueueTimePointToRun(const QList<TQueueTimePoint>& aPoints,
                                       const QDateTime& aNow)
{
    const QTime now = aNow.time();
    for (int i = 0; i < aPoints.size(); ++i) {
        const TQueueTimePoint& point = aPoints.at(i);
        if (!point.time.isValid())
            continue;
        // Only times of day are compared, so a window does not reach over midnight. A point at
        // 23:50 seen at 00:10 gives a large negative distance and is skipped.
        const int distance = point.time.secsTo(now); // positive: the point has passed
        if (qAbs(distance) >= 60 * 60)
            continue;
        if (distance < 0)
            continue; // not yet come: the next point may have
        if (point.runTime.isValid() && point.runTime.date() == aNow.date())
            return std::nullopt;
        return i;
    }
    return std::nullopt;
}

// The position in the list is the job number less one, so the order of the names must follow the
// job numbers. An unknown number gives an empty text. The last job's name is empty too, and
// Configure writes no start line for a job without a name.
QString TBackgroundJobs::JobName(int aJob)
{
    static const QStringList names{
        u"鼠标锁屏"_s,       u"同步时间"_s,
        u"自动退钟"_s,       u"自动播报"_s,
        u"自动超时发送（茶水/呼叫）"_s, u"自动请假"_s,
        u"自动预排"_s,       u"自动预结完成转结账"_s,
        u"自动升级卡类型"_s, u"自动打印技师核对单"_s,
        u"每天自动整理排钟顺序"_s, u"自动提醒"_s,
        u"班次更新"_s,       u"扣短信月费"_s,
        u"自动更新技师预约状态"_s, u"自动预结下钟转结账"_s,
        QString()};
    return aJob >= 1 && aJob <= JobCount ? names.at(aJob - 1) : QString();
}

// Each job's work goes into the slot of its number less one, the index CheckTime uses. The lambdas
// hold this pointer, so a copied or moved object would still run the jobs of the object it came
// from.
TBackgroundJobs::TBackgroundJobs(Hooks aHooks) : m_hooks(std::move(aHooks))
{
    m_jobs[MouseLock - 1].work = [this] { runMouseLock(); };
    m_jobs[SynchTime - 1].work = [this] { runSynchTime(); };
    m_jobs[AutoChangeWorker - 1].work = [this] { runAutoChangeWorker(); };
    m_jobs[AutoSpeak - 1].work = [this] { runAutoSpeak(); };
    m_jobs[AutoTimeOut - 1].work = [this] { runAutoTimeOut(); };
    m_jobs[AutoLeave - 1].work = [this] { runAutoLeave(); };
    m_jobs[Walkthrough - 1].work = [] {};
    m_jobs[PriorToCheckout - 1].work = [this] { runPriorToCheckout(); };
    m_jobs[PromoteClient - 1].work = [] {};
    m_jobs[PrintWorkerGoods - 1].work = [this] { runPrintWorkerGoods(); };
    m_jobs[ArrangeQueue - 1].work = [this] { runArrangeQueue(); };
    m_jobs[AutoRemind - 1].work = [this] { runAutoRemind(); };
    m_jobs[UpdateSchedule - 1].work = [this] { runUpdateSchedule(); };
    m_jobs[SmsMonthFee - 1].work = [this] { runSmsMonthFee(); };
    m_jobs[DestineWorkerState - 1].work = [this] { runDestineWorkerState(); };
    m_jobs[PriorProToCheckout - 1].work = [this] { runPriorProToCheckout(); };
    m_jobs[TemplateCheck - 1].work = [this] { runTemplateCheck(); };
}

void TBackgroundJobs::log(const QString& aJob, const QString& aText) const
{
    if (m_hooks.addLog)
        m_hooks.addLog(aJob, aText, Clock::currentDateTime());
}

// Hands the step to the user-interface thread, or runs it in place when there is no hook. The hook
// must not return before the step is done: the step writes to local variables by reference, here
// and in the callers, and these are read right after the call.
void TBackgroundJobs::ui(const std::function<void()>& aStep) const
{
    if (!m_hooks.onUiThread) {
        aStep();
        return;
    }
    // A failure of the step is the job's, raised on the pass's thread, never inside the
    // other thread's event loop.
    std::exception_ptr failure;
    m_hooks.onUiThread([&] {
        try {
            aStep();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

// Milliseconds on a scale that setting the wall clock does not move. The built-in timer starts at
// its first use and is shared by all instances, so a single value means nothing by itself and only
// differences are used.
qint64 TBackgroundJobs::tick() const
{
    if (m_hooks.ticks)
        return m_hooks.ticks();
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

void TBackgroundJobs::Configure(const TBackgroundJobOptions& aOptions, const QString& aServerTime)
{
    m_options = aOptions;
    const QDateTime now = Clock::currentDateTime();
    const TBackgroundJobOptions& o = m_options;

    // Intervals are in the unit of the due kind, so options given in minutes are multiplied by 60
    // for Due::Seconds; an AutoSpeakInterval of 5 becomes 300. Setting lastRun to now makes a job
    // with an interval wait one full interval after Configure, also when Configure is called
    // again.
    auto set = [&](int aJob, bool aOn, Due aDue, qint64 aInterval) {
        TJobState& job = m_jobs.at(aJob - 1);
        job.on = aOn;
        job.due = aDue;
        job.interval = aInterval;
        job.lastRun = now;
        if (aOn && !JobName(aJob).isEmpty())
            log(JobName(aJob), u"启动"_s);
    };
    set(MouseLock, o.IsLockScreen, Due::EveryPass, 0);
    set(SynchTime, true, Due::EveryPass, 0);
    set(AutoChangeWorker, o.ChangedWorker, Due::Seconds, 30);
    set(AutoSpeak, o.AutoSpeak, Due::Seconds, qint64(o.AutoSpeakInterval) * 60);
    set(AutoTimeOut,
        o.AutoSendXunlingTimeOut &&
            (o.XunLingRemindTimeOutMinutes > 0 || o.XunLingRoomCallTimeOutMinutes > 0) &&
            o.TimeOutAutoSendInterval > 0,
        Due::Seconds, qint64(o.TimeOutAutoSendInterval) * 60);
    set(AutoLeave, o.AutomaticLeave, Due::EverySixtiethPass, 0);
    set(Walkthrough, o.Walkthrough && o.IsUseWalkthrough && o.IsAutoRedeploymentWalkthrough,
        Due::Seconds, 100);
    set(PriorToCheckout, o.AutoChangePriorCheckout, Due::Seconds, 100);
    set(PromoteClient, o.AutoPromoteClient, Due::Seconds, 18000);
    // Set 300 minutes back so that the first pass runs it.
    m_jobs[PromoteClient - 1].lastRun = now.addSecs(-300 * 60);
    set(PrintWorkerGoods, o.AutoPrintWorkerGoods, Due::Seconds, 30);
    set(ArrangeQueue, o.AutoWorkerQueue && o.HasTimePoints, Due::EveryPass, 0);
    set(AutoRemind, o.AutoRemind && o.HasRemindScheme, Due::Seconds, 120);

    if (o.UpdateSchdule)
        for (const QString& time : o.ShiftTimes) {
            if (time.isEmpty())
                continue;
            // A time already in the list keeps its mark, so configuring again on the same day does
            // not repeat a shift change already handled. A new time starts with a date long past,
            // which lets it run today.
            bool known = false;
            for (const TShiftMark& mark : std::as_const(m_shifts))
                known = known || mark.time == time;
            if (!known)
                m_shifts.append({time, QDate(1999, 1, 1)});
        }
    set(UpdateSchedule, !m_shifts.isEmpty(), Due::Seconds, 30);
    set(SmsMonthFee, o.OpenAutoSMSFee && o.IsOpenSMSMonthFee && !o.IsCheckSMS, Due::EveryPass,
        0);
    set(DestineWorkerState, o.AutoChangeDestineWorkerState, Due::Seconds, 60);
    set(PriorProToCheckout, o.AutoCheckoutWhenDown && o.EnableNewCheckout, Due::Seconds, 60);
    set(TemplateCheck, true, Due::Minutes, 60);
    if (o.SendMessageToWeiXin)
        log(u"启动发送消息到微信平台"_s, u"启动"_s);

    // The server's time and the monotonic tick at this moment: the clock job derives the
    // server's time from them without trusting the station's own clock.
    const std::optional<QDateTime> server = ParseStationDateTime(aServerTime);
    // If the text cannot be read as a date and time, the station's clock at this moment is the
    // base instead, and ServerNow then counts on from that.
    m_serverDateTime = server ? *server : now;
    m_synchBeginTick = tick();
}

// Asking can have a side effect: for the sixtieth-pass kind each call counts as one pass, so call
// this once per pass and only for a job that is on.
bool TBackgroundJobs::isDue(TJobState& aJob, const QDateTime& aNow)
{
    switch (aJob.due) {
    case Due::EveryPass:
        return true;
    case Due::EverySixtiethPass:
        // The counter returns false for 1 to 59, then answers true at 60 and starts over. The
        // first run therefore comes on the sixtieth pass and not at once. One counter serves the
        // due kind as a whole, so a second job of this kind would need its own.
        if (++m_leaveTime <= 59)
            return false;
        m_leaveTime = 0;
        return true;
    case Due::Seconds:
        return aJob.lastRun.secsTo(aNow) >= aJob.interval;
    case Due::Minutes:
        // The division drops the remainder: 3599 seconds are 59 minutes and not yet due at an
        // interval of 60, 3600 seconds are.
        return aJob.lastRun.secsTo(aNow) / 60 >= aJob.interval;
    }
    return false;
}

// Jobs run one after another in the order of their numbers, so a slow one delays those behind it.
// A job may switch itself off while it runs, as the mouse lock and the SMS fee do, and is then
// passed over from the next pass on.
void TBackgroundJobs::CheckTime()
{
    for (int no = 1; no <= JobCount; ++no) {
        TJobState& job = m_jobs.at(no - 1);
        if (!job.on)
            continue;
        // The clock is read anew for each job, since an earlier one may have taken a while or, as
        // the time job does, set the station's clock.
        const QDateTime now = Clock::currentDateTime();
        if (!isDue(job, now))
            continue;
        // Noted before the work starts, so a job that fails waits its full interval like one that
        // succeeded, and the interval is counted from start to start.
        job.lastRun = now;
        // A job never stops the pass: what it did not log itself is logged here.
        try {
            if (job.work)
                job.work();
        } catch (const std::exception& e) {
            log(JobName(no), u"处理失败"_s + exceptionMessage(e));
        } catch (...) {
            log(JobName(no), u"处理失败"_s);
        }
    }
}

// Adds the milliseconds since Configure to the server time received then. With a base of 12:00:00
// taken at tick 5000, tick 65000 gives 12:01:00, even if the station's clock was changed in
// between.
QDateTime TBackgroundJobs::ServerNow() const
{
    return m_serverDateTime.addMSecs(tick() - m_synchBeginTick);
}

void TBackgroundJobs::runMouseLock()
{
    // Without a hook the value stays Unavailable, so a missing hook and a desktop that cannot keep
    // the pointer end the same way.
    TMouseKeep kept = TMouseKeep::Unavailable;
    if (m_hooks.keepMouse)
        ui([&] { kept = m_hooks.keepMouse(); });
    if (kept == TMouseKeep::Moved)
        log(JobName(MouseLock), u"鼠标移出界外"_s);
    if (kept != TMouseKeep::Unavailable)
        return;
    if (!m_mouseUnavailableLogged)
        log(JobName(MouseLock), u"鼠标锁屏只在X11下可用"_s);
    // The flag outlives the job's switch: when Configure turns the job on again it tries once more
    // and switches off again, but the line is not repeated in the log.
    m_mouseUnavailableLogged = true;
    m_jobs[MouseLock - 1].on = false;
}

void TBackgroundJobs::runSynchTime()
{
    if (!m_hooks.localClock)
        return;
    const QDateTime serverNow = ServerNow();
    const QDateTime localNow = Clock::currentDateTime();
    // A difference of up to one second is left alone, so the clock is not set on every pass. It
    // also covers the fraction cut off below, which can leave the clock up to 999 milliseconds
    // behind.
    if (qAbs(localNow.msecsTo(serverNow)) <= 1000)
        return;
    QDateTime whole = serverNow;
    whole.setTime(QTime(serverNow.time().hour(), serverNow.time().minute(),
                        serverNow.time().second()));
    if (m_hooks.localClock->setLocalTime(whole)) {
        m_clockRefusalLogged = false;
        return;
    }
    // The system refuses the set (no right to the clock): said once until a set succeeds.
    if (!m_clockRefusalLogged)
        log(JobName(SynchTime), u"设置本机时间失败:"_s + m_hooks.localClock->lastError());
    m_clockRefusalLogged = true;
}

// Takes technicians off lines they have kept waiting too long and announces their replacements.
// The four lists filled from the rows share one index, so that a replacement can be matched to the
// room and goods of its line. Errors are logged here and do not reach CheckTime.
void TBackgroundJobs::runAutoChangeWorker()
{
    const QString name = JobName(AutoChangeWorker);
    try {
        auto lines = bgjDataSet(TWorkerQueueRuleClient().GetChangeWorker(m_options.ShopID));
        if (lines->IsEmpty()) {
            log(name, u"没有技师超时"_s);
            return;
        }
        const bool journal = m_options.IsDataUpLoad;
        // The journal is shared with the cashier windows: its whole bracket, the change on
        // the server included, runs on their thread so it never interleaves with theirs.
        auto bracket = [&] {
            if (journal)
                TKivLog::Start();
            // One entry is added to each list for every row, even when a lookup gives an empty
            // text. Leaving one out would shift the later entries and announce a technician for
            // the wrong room.
            QStringList goods, rooms, ids, workers;
            for (lines->First(); !lines->Eof(); lines->Next()) {
                const QString lineId = bgjText(*lines, u"F_ID"_s);
                const QString room = GetRoomShowIDByID(bgjText(*lines, u"F_RoomID"_s));
                const QString worker = FindWorkerIDByArchivesID(bgjText(*lines, u"F_WorkerID"_s));
                goods << bgjText(*lines, u"F_GoodsID"_s);
                rooms << room;
                ids << bgjQuoted(lineId);
                workers << worker;
                if (journal)
                    TKivLog::CreateDataUploadLog(
                        u"T_CONSUMEWORKER"_s, lineId, u"超时自动换技师"_s,
                        u"【后台服务】超时等待换技师 下钟员工："_s + worker,
                        TArrStr{QString(), bgjText(*lines, u"F_RECEIVEID"_s),
                                bgjText(*lines, u"F_CONSUMEID"_s), room,
                                GetHandBrandShowIDByID(bgjText(*lines, u"f_handbrandid"_s)),
                                lineId});
            }
            // The server answers in replaced with comma-separated entries in the order of the ids
            // sent. An empty entry means no replacement for that line and is skipped by position:
            // in "12|889,,15|891" the third entry still belongs to rooms.at(2).
            QString replaced, message;
            const bool ok = TWorkerQueueRuleClient().AutoChangedWorker(m_options.ShopID, ids.join(u','),
                                                    u"超时等待换技师"_s, QString(), replaced,
                                                    message, QString(), journal);
            log(name, message);
            if (!ok) {
                // Nothing changed: the rows go, so no other operation's commit sends them.
                if (journal)
                    TKivLog::Start();
                return;
            }
            // The change on the server has succeeded by now, so even with nobody to announce the
            // journal rows are committed and not dropped.
            if (workers.join(QString()).isEmpty() || replaced.isEmpty()) {
                if (journal)
                    TKivLog::Commit();
                return;
            }
            for (int i = 0; i < workers.size(); ++i)
                if (!workers.at(i).isEmpty())
                    TKivService::PlayVoice(gSpeakOption.DelGoods, workers.at(i), rooms.at(i),
                                           u"退技师"_s, goods.at(i), true, 0);
            const QStringList entries = replaced.split(u',');
            for (int i = 0; i < entries.size() && i < rooms.size(); ++i) {
                QString worker = entries.at(i);
                if (worker.isEmpty())
                    continue;
                if (journal) {
                    const QString lineId = worker.section(u'|', 1);
                    worker = worker.section(u'|', 0, 0);
                    noteReplacement(lineId, worker);
                }
                TKivService::PlayVoice(gSpeakOption.NormalGoods, worker, rooms.at(i), u"排钟"_s,
                                       goods.at(i), true, 0);
            }
            // Comes after the loop because noteReplacement still edits the rows; committed
            // earlier, they would go out without the new technician.
            if (journal)
                TKivLog::Commit();
        };
        ui([&] {
            try {
                bracket();
            } catch (...) {
                // What a failed commit holds waits for the next one; the rest goes.
                if (journal)
                    TKivLog::Start();
                throw;
            }
        });
    } catch (...) {
        log(name, u"自动换技师异常"_s);
    }
}

// The journal row of a returned technician's line names the technician who took it over.
void TBackgroundJobs::noteReplacement(const QString& aLineId, const QString& aWorker)
{
    TClientDataSet* rows = gLogDataSet;
    if (!rows || aLineId.isEmpty() || !rows->Active())
        return;
    if (!rows->Locate(u"F_CONSUMEWORKERID"_s, OleVariant(aLineId)))
        return;
    rows->Edit();
    rows->FieldByName(u"F_WORKERID")->SetAsString(aWorker);
    TField* remark = rows->FieldByName(u"F_REMARK");
    remark->SetAsString(remark->AsString() + u" 上钟员工："_s + aWorker);
    rows->Post();
}

// Reminds technicians who are assigned but have not started, by voice, on the watches or both. The
// two server lists are read one after the other, and whoever appears among the started is left out
// of the reminder.
void TBackgroundJobs::runAutoSpeak()
{
    const QString name = JobName(AutoSpeak);
    try {
        TWorkerQueueRuleClient queue;
        auto notStarted = bgjDataSet(queue.GetNotStartedWorker(m_options.ShopID));
        auto started = bgjDataSet(queue.GetStartedWorker(m_options.ShopID));
        if (notStarted->IsEmpty()) {
            log(name, u"没有技师超时"_s);
            return;
        }
        QStringList startedIds;
        for (started->First(); !started->Eof(); started->Next())
            startedIds << bgjText(*started, u"F_WORKERID"_s);
        const QDateTime now = Clock::currentDateTime();
        // Each output is ruled out by the channel that names the other, so a channel that is
        // neither Watch nor Voice uses both.
        const bool voice = m_options.Channel != TBackgroundJobOptions::SpeakChannel::Watch;
        const bool watch = m_options.Channel != TBackgroundJobOptions::SpeakChannel::Voice;
        for (notStarted->First(); !notStarted->Eof(); notStarted->Next()) {
            const QString worker = bgjText(*notStarted, u"F_WORKERID"_s);
            if (startedIds.contains(worker))
                continue;
            // Applies only while job 3 is on, because otherwise nobody takes the technician off
            // the line and the reminder is still wanted. The 30 seconds taken off equal that job's
            // interval: with a waiting time of 10 minutes, reminders stop at 570 seconds and the
            // return follows at one of its next runs.
            if (IsOn(AutoChangeWorker)) {
                const QDateTime entered =
                    notStarted->FieldByName(u"F_WORKERENTERDATETIME")->AsDateTime().toDateTime();
                // Job 3 will return this one.
                if (entered.secsTo(now) >=
                    qint64(m_options.WaitingTimeForAutoChangedWorker) * 60 - 30)
                    continue;
            }
            const QString word = bgjClockWord(bgjText(*notStarted, u"F_TYPE"_s),
                                              bgjText(*notStarted, u"F_QUEUESTATE"_s));
            const QString roomId = bgjText(*notStarted, u"F_ROOMID"_s);
            const QString goods = bgjText(*notStarted, u"F_GOODSID"_s);
            // Lookups and output are handed over for one technician at a time, so the
            // user-interface thread is free between two reminders.
            ui([&] {
                const QString showWorker = FindWorkerIDByArchivesID(worker);
                const QString room = GetRoomShowIDByID(roomId);
                if (voice) {
                    log(name, showWorker + u"未上钟提醒"_s);
                    TKivService::PlayVoice(gSpeakOption.NormalGoods, showWorker, room, word, goods,
                                           true, 0);
                }
                if (watch)
                    TKivService::SendXunLingRemindData(room, u"技师没到"_s, u"F"_s, 0);
            });
        }
    } catch (...) {
        log(name, u"处理失败"_s);
    }
}

void TBackgroundJobs::runAutoTimeOut()
{
    const QString name = JobName(AutoTimeOut);
    using K = TBackgroundJobOptions::TimeOutKind;
    // The kind that was not chosen is sent as 0 minutes, which is also the value Configure counts
    // as not set when it decides whether this job is on.
    const int tea = m_options.TimeOuts != K::Call ? m_options.XunLingRemindTimeOutMinutes : 0;
    const int call = m_options.TimeOuts != K::Tea ? m_options.XunLingRoomCallTimeOutMinutes : 0;
    try {
        auto bills = bgjDataSet(TRemindSchemeRuleClient().GetTimeOutBill(m_options.ShopID, tea,
                                                                          call));
        for (bills->First(); !bills->Eof(); bills->Next()) {
            // Type 0 is tea not served and type 1 an unanswered call; a row of another type sends
            // nothing.
            const int type = bills->FieldByName(u"F_TYPE")->AsInteger();
            const QString room = bgjText(*bills, u"F_ROOMID"_s);
            if (type == 0)
                ui([&] { TKivService::SendXunLingRemindData(room, u"没送茶水"_s, u"F"_s, 0); });
            else if (type == 1)
                ui([&] { TKivService::SendXunLingRemindData(room, u"呼叫超时"_s, u"F"_s, 0); });
        }
        log(name, u"处理完毕"_s);
    } catch (...) {
        log(name, u"处理失败"_s);
    }
}

// Turns finished prepaid bills into settled ones, then updates the rooms and tags they used and
// sends emptied rooms to be cleaned. The bills are saved first, and if that fails nothing else is
// touched. A failed room or tag update is only noted in the log line, because the bills are
// settled by then.
void TBackgroundJobs::runPriorToCheckout()
{
    const QString name = JobName(PriorToCheckout);
    try {
        TReceiveRuleClient receive;
        auto bills = bgjDataSet(receive.GetPriorCheckoutData(m_options.ShopID));
        if (bills->IsEmpty()) {
            log(name, u"没有预结信息"_s);
            return;
        }
        // Rooms and tags are sets of quoted ids, since several bills can share one. billIds and
        // billRooms have one entry per bill and share an index, an empty room included, as
        // cleanEmptiedRooms needs them.
        QStringList rooms, tags, ids, billIds, billRooms;
        for (bills->First(); !bills->Eof(); bills->Next()) {
            const QString room = bgjText(*bills, u"F_ROOMID"_s);
            const QString tag = bgjText(*bills, u"F_HANDBRANDID"_s);
            // Whole ids, each once.
            if (!room.isEmpty() && !rooms.contains(bgjQuoted(room)))
                rooms << bgjQuoted(room);
            if (!tag.isEmpty() && !tags.contains(bgjQuoted(tag)))
                tags << bgjQuoted(tag);
            ids << bgjQuoted(bgjText(*bills, u"F_ID"_s));
            billIds << bgjText(*bills, u"F_ID"_s);
            billRooms << room;
        }
        // Stays null when uploading is off. Otherwise the packet is built before the save because
        // both travel in the same server call, and on the user-interface thread because the
        // journal is shared.
        OleVariant journal;
        if (m_options.IsDataUpLoad)
            ui([&] { journal = bgjPriorJournal(ids); });
        int errorCount = 0;
        if (!receive.UpdatePriorReceive(m_options.ShopID, ids.join(u','), journal, errorCount)) {
            log(name, u"保存失败！"_s);
            return;
        }
        QString text = u"预结账单("_s + ids.join(u',') + u")转成结账单"_s;
        if (!rooms.isEmpty()) {
            TRoomRuleClient room;
            if (room.UpdateStateByID(rooms.join(u','), true)) {
                room.AsyncNotifyGenerateRoom(m_options.ShopID);
                text += u" 房态已更新!"_s;
                ui([&] { TKivService::SendUpdateRoomStateToSmart(rooms.join(u',')); });
            } else {
                text += u" 房态出错!"_s;
            }
        }
        if (!tags.isEmpty())
            text += THandBrandRuleClient().UpdateStateByID(tags.join(u',')) ? u" 手牌已更新!"_s
                                                                            : u" 手牌出错!"_s;
        log(name, text);
        // Has to follow the conversion: it asks which bills of a room are still open, and before
        // the save these very bills could be among them.
        cleanEmptiedRooms(billIds, billRooms);
    } catch (...) {
        log(name, u"预结完成转结账失败"_s);
    }
}

// The two lists are read by the same index. A bill without a room is skipped, and so is one whose
// room still has an open bill, since guests may remain there.
void TBackgroundJobs::cleanEmptiedRooms(const QStringList& aReceiveIds, const QStringList& aRooms)
{
    TReceiveRuleClient receive;
    for (int i = 0; i < aReceiveIds.size(); ++i) {
        const QString& room = aRooms.at(i);
        if (room.isEmpty() || !bgjDataSet(receive.GetNotCheckOutRoom(m_options.ShopID, room))
                                   ->IsEmpty())
            continue;
        // The technicians on the bill's lines are collected so that the cleaning entry can name
        // them.
        auto lines = bgjDataSet(TConsumeRuleClient().GetConsumeWorkerByRecieveID(aReceiveIds.at(i)));
        QStringList workers;
        for (lines->First(); !lines->Eof(); lines->Next())
            workers << bgjText(*lines, u"F_WORKERID"_s);
        const QString id = TAutoIDRuleClient().GetNewStringIDByShop(65, m_options.ShopID);
        // Zero is the answer on which the room is announced; with another result the room is
        // passed over without a voice or watch message.
        if (TDepurateRuleClient().AddRoom(room, m_options.ShopID, id, workers.join(u',')) == 0) {
            ui([&] {
                TKivService::PlayVoice(gSpeakOption.Depurate, QString(), GetRoomShowIDByID(room),
                                       QString(), QString(), true, 0);
                TKivService::SendXunLingRemindData(room, u"结账打扫"_s, u"F"_s, 0);
            });
        }
    }
}

void TBackgroundJobs::runArrangeQueue()
{
    const QDateTime now = Clock::currentDateTime();
    const std::optional<int> index = QueueTimePointToRun(m_timePoints, now);
    if (!index)
        return;
    bool success = false;
    if (!m_hooks.arrangeQueue) {
        // Without an arrangement the time point can never succeed: retrying it every pass
        // for an hour would only push every other job's lines out of the service log.
        log(u"自动整理排钟顺序"_s, u"未接入排钟整理, 跳过时间点 "_s
                                        + m_timePoints.at(*index).time.toString(u"hh:mm"_s));
        m_timePoints[*index].runTime = now;
        if (m_hooks.saveTimePoints)
            m_hooks.saveTimePoints(m_timePoints);
        return;
    }
    try {
        QString message;
        ui([&] { message = m_hooks.arrangeQueue(m_timePoints.at(*index).id); });
        // An empty message means the arrangement worked, and a text is the reason it did not. The
        // technician states are updated on the server in both cases.
        if (message.isEmpty()) {
            log(u"自动整理排钟顺序"_s, u"执行成功"_s);
            success = true;
        } else {
            log(u"自动整理排钟顺序->返回消息"_s, message);
        }
        TWorkerQueueRuleClient().UpdateWorkerByDate(now.toString(u"hh:mm:ss"_s),
                                                    m_options.ShopID);
    } catch (...) {
        log(u"自动整理排钟顺"_s, u"处理失败"_s);
        // Also reached when the arrangement worked but the state update raised an error. The point
        // then stays unmarked and the whole step is repeated.
        success = false;
    }
    // Only a success is marked. An unmarked point is found again on the next pass, so a failed
    // arrangement is retried until the point is an hour old. The mark is set in memory before it
    // is saved, because the next pass looks at the list in memory.
    if (success) {
        m_timePoints[*index].runTime = now;
        if (m_hooks.saveTimePoints)
            m_hooks.saveTimePoints(m_timePoints);
    }
}

void TBackgroundJobs::runAutoRemind()
{
    const QString name = JobName(AutoRemind);
    try {
        OleVariant rows;
        // The call fills rows as well as giving the result, so it must come before the dataset is
        // made. A refused result is only logged, and the rows that did arrive are still worked
        // through.
        log(name, TRemindSchemeRuleClient().AutoPrccessRemind(m_options.ShopID, rows)
                      ? u"提醒消息已处理"_s
                      : u"提醒消息处理错误！ 请检查"_s);
        auto reminders = bgjDataSet(rows);
        for (reminders->First(); !reminders->Eof(); reminders->Next()) {
            const int type = reminders->FieldByName(u"F_TYPE")->AsInteger();
            const QString room = bgjText(*reminders, u"F_ROOMID"_s);
            const QString message = bgjText(*reminders, u"F_MSG"_s);
            ui([&] {
                // Type 0 is the tea reminder, which is printed if TeaPrint is set and is not
                // spoken; the other types are spoken. The watch message further down is
                // independent of this choice and has words for types 0, 1 and 2 only.
                if (type != 0)
                    TKivService::PlayVoice(u"自动提醒方案"_s, message, room, QString(), QString(),
                                           true, 0);
                else if (m_options.TeaPrint)
                    TKivService::SendMsgToPrint(
                        u"提醒-加茶水"_s, QString(),
                        TKivService::EncTeaPrintXMLStr(room, QString(), u"自动加茶水-提醒"_s,
                                                       QString(), 0, m_options.UserName, QString()),
                        QString(), room);
                if (m_options.RemindToWatch) {
                    static const QStringList words{u"提醒茶水"_s, u"提醒检查"_s, u"提醒催单"_s};
                    if (type >= 0 && type <= 2)
                        TKivService::SendXunLingRemindData(room, words.at(type), u"F"_s, 0);
                }
            });
        }
    } catch (...) {
        log(name, u"提醒消息处理错误！ 请检查"_s);
    }
}

void TBackgroundJobs::runUpdateSchedule()
{
    const QDateTime now = Clock::currentDateTime();
    // A shift at 08:30 is handled by the first pass from 08:30:00 up to 08:40:00. If the service
    // starts at 08:45, the shift is just marked for the day. Before its time a shift is left
    // unmarked, so that later passes look at it again.
    for (TShiftMark& mark : m_shifts) {
        if (mark.lastDate >= now.date())
            continue;
        // The length chooses the format: "08:30" has five characters and is read as hours and
        // minutes, a longer text as hours, minutes and seconds from its first eight characters. A
        // text that cannot be read is skipped without a mark.
        const QTime at = QTime::fromString(mark.time.left(8), mark.time.size() > 5
                                                                  ? u"hh:mm:ss"_s
                                                                  : u"hh:mm"_s);
        if (!at.isValid())
            continue;
        const QDateTime moment(now.date(), at);
        if (now < moment)
            continue;
        if (moment.secsTo(now) <= 10 * 60) {
            // The error is caught inside the loop so that the other shifts still get their turn.
            // The day is marked afterwards in this case too, so a failed change is not repeated
            // the same day.
            try {
                TWorkerQueueRuleClient queue;
                queue.UpdateWorkerByDate(now.toString(u"hh:mm:ss"_s), m_options.ShopID);
                queue.UpdateState(m_options.ShopID);
                log(JobName(UpdateSchedule), u"已处理！"_s);
            } catch (...) {
                log(JobName(UpdateSchedule), u"处理失败"_s);
            }
        }
        // A change missed by more than ten minutes waits for tomorrow.
        mark.lastDate = now.date();
    }
}

// Collects the fee rows and the changed members in two datasets and sends both in a single Save.
// The text messages wait for its answer, so no member is told of a charge that the server reported
// as failed.
void TBackgroundJobs::runSmsMonthFee()
{
    const QString name = JobName(SmsMonthFee);
    try {
        auto members = bgjDataSet(TClientRuleClient().GetMonthFeeDataByShopID(m_options.ShopID));
        TClientDataSet fees;
        fees.AddFieldDef(u"F_AUTOID"_s, ftInteger);
        fees.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
        fees.AddFieldDef(u"F_FEE"_s, ftCurrency);
        fees.AddFieldDef(u"F_CLIENTID"_s, ftString, 20);
        fees.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
        fees.AddFieldDef(u"F_USERID"_s, ftString, 20);
        fees.AddFieldDef(u"F_REMARK"_s, ftString, 250);
        fees.CreateDataSet();
        // Keeps what the message needs, since the members' cursor has moved on by the time it is
        // sent. The balance is the one after the fee.
        struct Noted
        {
            QString card;
            QString phone;
            Currency balance;
        };
        QList<Noted> noted;
        const QDateTime now = Clock::currentDateTime();
        const Currency fee(m_options.SMSMonthFee);
        const Currency limit(m_options.SMSMonthFeeLimitMoney);
        for (members->First(); !members->Eof(); members->Next()) {
            const TField* last = members->FieldByName(u"F_LASTMonthFeeDateTime");
            if (!SmsMonthFeeDue(last->IsNull() ? QDateTime() : last->AsDateTime().toDateTime(),
                                now.date()))
                continue;
            const Currency balance = members->FieldByName(u"F_CANCOSTMONEY")->AsCurrency();
            members->Edit();
            // A balance at or below the limit is not charged; both SMS switches of the member are
            // turned off instead. With a limit of 10 and a fee of 5, a balance of 10 ends the
            // service, while 12 is charged and becomes 7.
            if (balance <= limit) {
                members->FieldByName(u"F_ISSMSMONTHFEE")->SetAsInteger(0);
                members->FieldByName(u"F_ISSMSAWOKE")->SetAsInteger(0);
                members->Post();
                continue;
            }
            const QString id = members->FieldByName(u"F_ID")->AsString();
            fees.AppendRecord({OleVariant(TAutoIDRuleClient().GetNewAutoID(103, 1)),
                               OleVariant(TDateTime::fromDateTime(now)), OleVariant(fee),
                               OleVariant(id), OleVariant(m_options.ShopID),
                               OleVariant(m_options.UserName), OleVariant(u"自动扣除"_s)});
            members->FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(balance - fee);
            members->FieldByName(u"F_LASTMonthFeeDateTime")
                ->SetAsDateTime(TDateTime::fromDateTime(now));
            members->Post();
            noted.append({id, members->FieldByName(u"F_MOVETEL")->AsString(), balance - fee});
        }
        // Members that were only switched off give changes without fee rows, so the two counts are
        // checked separately and an unchanged set is passed as null. With no change at all the
        // server is not called.
        if (fees.ChangeCount() > 0 || members->ChangeCount() > 0) {
            int errors = 0;
            QString message;
            TSMSRuleClient().Save(fees.ChangeCount() > 0 ? fees.Delta() : OleVariant(),
                                  members->ChangeCount() > 0 ? members->Delta() : OleVariant(),
                                  errors, message);
            if (errors != 0) {
                log(u"有错误产生，请检查！"_s + message, u"短信月费扣除失败！"_s);
            } else {
                if (m_options.IsMonthFeeSend && !m_options.MonthFeeMsg.isEmpty() &&
                    m_hooks.smsOutbox)
                    for (const Noted& n : std::as_const(noted)) {
                        m_hooks.smsOutbox->Send(
                            n.phone, TSmsTemplate::Fill(m_options.MonthFeeMsg,
                                                        {{u"[卡号]"_s, n.card},
                                                         {u"[金额]"_s, fee.toString()},
                                                         {u"[余额]"_s, n.balance.toString()}}));
                    }
                log(u"自动扣除短信月费"_s, u"执行成功！"_s);
            }
        }
        // Reached after a save with or without reported errors, and also when nothing was due.
        // Only an exception skips it, and then the job stays on and tries again on the next pass.
        m_options.IsCheckSMS = true;
        m_jobs[SmsMonthFee - 1].on = false;
        if (m_hooks.markSmsChecked)
            m_hooks.markSmsChecked(now);
    } catch (...) {
        log(name, u"处理失败"_s);
    }
}

// Sends just the time of day and the shop, the same call that the shift change and the queue
// arrangement make as part of their own work.
void TBackgroundJobs::runDestineWorkerState()
{
    try {
        TWorkerQueueRuleClient().UpdateWorkerByDate(
            Clock::currentDateTime().toString(u"hh:mm:ss"_s), m_options.ShopID);
        log(JobName(DestineWorkerState), u"更新技师状态"_s);
    } catch (...) {
        log(JobName(DestineWorkerState), u"处理失败"_s);
    }
}

// Works through the bills until one succeeds and then stops, so a run settles at most one payment.
// A refused payment is logged and the next one is tried, so it does not hold up those behind it.
void TBackgroundJobs::runPriorProToCheckout()
{
    const QString name = JobName(PriorProToCheckout);
    try {
        TReceiveRuleClient receive;
        auto bills = bgjDataSet(receive.GetPriorCheckoutDataPro(m_options.ShopID));
        for (bills->First(); !bills->Eof(); bills->Next()) {
            const QString payId = bgjText(*bills, u"F_PAYID"_s);
            if (payId.isEmpty())
                continue;
            log(name, u"房间:%1 手牌:%2 支付单号, PAYID:%3"_s.arg(
                          bgjText(*bills, u"F_ROOMSHOWID"_s),
                          bgjText(*bills, u"F_HANDBRANDSHOWID"_s), payId));
            QString message;
            // Shop and user are taken from the bill's own row and not from the options, so the
            // settlement is made under the names on the bill.
            if (receive.ProcessPriorPro(bgjText(*bills, u"F_SHOPID"_s),
                                        bgjText(*bills, u"F_USERID"_s), payId, message)) {
                log(name, u"成功:"_s + message);
                return;
            }
            log(name, u"失败:"_s + message);
        }
    } catch (...) {
        log(name, u"处理失败"_s);
    }
}

void TBackgroundJobs::runTemplateCheck()
{
    if (m_hooks.scheduleWork)
        m_hooks.scheduleWork(1006);
}

// Fetches the points from the hook or the server and merges them with the file. The list is
// replaced only after the file has been saved, so after an error the points from the last
// successful load remain in use. An answer without rows is no error and empties the list.
void TBackgroundJobs::LoadTimePoints(const QString& aShopID, const QString& aFile)
{
    const QString shops = bgjQuoted(aShopID);
    try {
        const OleVariant packet =
            m_hooks.readTimePoints
                ? m_hooks.readTimePoints(shops)
                : TWaitingTimeForAutoChangedWorkerRuleClient().GetAutoWorkerQueueTimeData(shops);
        m_timePoints = MergeQueueTimePointFile(packet, aFile, Clock::currentDate());
    } catch (const std::exception& e) {
        log(JobName(ArrangeQueue), u"读取整理排钟时间点失败:"_s + exceptionMessage(e));
    } catch (...) {
        log(JobName(ArrangeQueue), u"读取整理排钟时间点失败"_s);
    }
}

OleVariant TBackgroundJobs::loadLeaves()
{
    if (m_hooks.loadLeaves) {
        OleVariant packet;
        // The hook runs on the user-interface thread, and the packet is copied into a local
        // variable that is complete when ui returns.
        ui([&] { packet = m_hooks.loadLeaves(); });
        return packet;
    }
    // What the leave window lists when it opens: the current business day of the shop.
    QString from, to, date;
    BusinessDayWindow(m_options.BusinessStartTime, m_options.BusinessEndTime,
                      Clock::currentDateTime(), from, to, date);
    return TWorkerLeaveRuleClient().GetBetweenDate(from, to, m_options.ShopID);
}

// Sets technicians to leave or pause when their time begins and, if the option is on, back when it
// ends. Both loops read the packet fetched at the start and do not edit it, so a leave begun in
// the first loop is seen as begun only at the next run.
void TBackgroundJobs::runAutoLeave()
{
    const QString name = JobName(AutoLeave);
    try {
        auto leaves = bgjDataSet(loadLeaves());
        if (!leaves->Active() || leaves->IsEmpty())
            return;
        log(name, u"待处理["_s + QString::number(leaves->RecordCount()) + u"]条请假记录"_s);
        TWorkerQueueRuleClient queue;
        TWorkerLeaveRuleClient leave;
        const QDateTime now = Clock::currentDateTime();
        auto at = [&](const QString& aField) {
            const TField* f = leaves->FieldByName(aField);
            return f->IsNull() ? QDateTime() : f->AsDateTime().toDateTime();
        };
        // A leave is marked begun or ended only once the technician's state is set, so a
        // refused state change is tried again at the next run instead of being lost.
        for (leaves->First(); !leaves->Eof(); leaves->Next()) {
            // F_ISSTOP of 1 marks a leave that was already begun. This loop passes over those, and
            // the second loop takes exactly those.
            if (leaves->FieldByName(u"F_ISSTOP")->AsInteger() == 1)
                continue;
            const QDateTime begin = at(u"F_BEGINTIME"_s);
            const QDateTime end = at(u"F_ENDTIME"_s);
            // Both limits are inclusive. A leave whose time is already over is no longer begun,
            // and a filled F_ENDLEAVETIME means it was ended before, so neither changes the
            // technician's state.
            if (!begin.isValid() || !end.isValid() || now < begin || now > end ||
                !leaves->FieldByName(u"F_ENDLEAVETIME")->IsNull())
                continue;
            const QString worker = bgjText(*leaves, u"F_WORKERID"_s);
            log(name, u"处理["_s + worker + u"]的请假记录"_s);
            const bool isLeave = bgjText(*leaves, u"F_STATE"_s) == u"请假"_s;
            log(name, u"处理["_s + worker + (isLeave ? u"]的请假记录"_s : u"]的暂停记录"_s));
            if (!queue.UpdateWorkerState(worker, isLeave ? u"4"_s : u"3"_s, u"0"_s)) {
                log(name, u"更新员工状态有错误产生!"_s);
                continue;
            }
            if (leave.UpdateIsStop(leaves->FieldByName(u"F_AUTOID")->AsInteger()))
                log(name, u"标记["_s + worker + u"]的请假记录为已操作自动请假"_s);
        }
        if (!m_options.AutomaticEndLeave)
            return;
        for (leaves->First(); !leaves->Eof(); leaves->Next()) {
            if (leaves->FieldByName(u"F_ISSTOP")->AsInteger() != 1)
                continue;
            log(u"自动销假"_s, u"自动销假执行中"_s);
            const QDateTime end = at(u"F_ENDTIME"_s);
            // From the end time on the technician is returned, also when a run comes late. The
            // check of F_ENDLEAVETIME keeps a leave that is already closed from setting the state
            // again.
            if (!end.isValid() || now < end || !leaves->FieldByName(u"F_ENDLEAVETIME")->IsNull())
                continue;
            const QString worker = bgjText(*leaves, u"F_WORKERID"_s);
            if (!queue.UpdateWorkerState(worker, u"1"_s, u"0"_s)) {
                log(u"自动销假"_s, u"更新员工状态有错误产生!"_s);
                continue;
            }
            log(u"自动销假"_s, u"自动销假["_s + worker + u"]的请假记录"_s);
            if (leave.UpdateEedLeaveTime(leaves->FieldByName(u"F_AUTOID")->AsInteger()))
                log(u"自动销假"_s, u"标记["_s + worker + u"]的请假记录为已操作自动销假"_s);
        }
    } catch (...) {
        log(u"自动销假"_s, u"处理失败"_s);
    }
}

// Prints a check slip for each consumption and technician that is waiting for one. The rows are
// grouped first and printed afterwards, so rows of one slip need not follow each other in the
// packet. What was printed is then sent to the server as one history packet.
void TBackgroundJobs::runPrintWorkerGoods()
{
    const QString name = JobName(PrintWorkerGoods);
    try {
        TConsumeRuleClient consume;
        auto rows = bgjDataSet(consume.GetWorkerGoodsPrintData(m_options.ShopID));
        if (!rows->Active() || rows->IsEmpty())
            return;
        QStringList skipped;
        for (const QString& type : m_options.WorkerGoodsNotPrintFilerGoodsTypes.split(u','))
            if (!type.trimmed().isEmpty())
                skipped << type.trimmed();
        // One sheet per consumption and technician, in the order they first appear: the
        // rows of a sheet are printed once, not once for each of them.
        struct Sheet
        {
            QString consumeId;
            QString worker;
            QString consumeWorkerId;
            QList<int> rows;
        };
        QList<Sheet> sheets;
        // Counts every row of the packet, filtered ones included, because the loop header raises
        // it even after a continue. It must stay the row's true position: if the second of three
        // rows is filtered, the sheet holds 0 and 2, which are visited later as records 1 and 3.
        int no = 0;
        for (rows->First(); !rows->Eof(); rows->Next(), ++no) {
            if (!skipped.isEmpty() &&
                skipped.contains(bgjText(*rows, u"F_GOODTYPE1ID"_s).trimmed()))
                continue;
            const QString consumeId = bgjText(*rows, u"F_CONSUMEID"_s);
            const QString worker = bgjText(*rows, u"F_SHOWWORKERID"_s);
            auto it = std::find_if(sheets.begin(), sheets.end(), [&](const Sheet& s) {
                return s.consumeId == consumeId && s.worker == worker;
            });
            if (it == sheets.end()) {
                sheets.append({consumeId, worker, bgjText(*rows, u"F_CONSUMEWORKERID"_s), {}});
                // The iterator is taken anew because appending may move the list's storage and
                // leave the old one dangling.
                it = sheets.end() - 1;
            }
            it->rows << no;
        }
        if (sheets.isEmpty())
            return;
        // One list of names serves both as the slip's columns and as the order in which the values
        // are read, so the two cannot drift apart.
        const QStringList fields = rows->FieldNames();
        TClientDataSet history;
        history.AddFieldDef(u"F_DATE"_s, ftDateTime);
        history.AddFieldDef(u"F_CONSUMEID"_s, ftString, 20);
        history.AddFieldDef(u"F_Worker"_s, ftString, 20);
        history.CreateDataSet();
        for (const Sheet& sheet : std::as_const(sheets)) {
            TRelayTable slip(fields);
            for (int r : sheet.rows) {
                // Record numbers start at 1 while the stored positions start at 0.
                rows->SetRecNo(r + 1);
                QStringList values;
                for (const QString& f : fields)
                    values << rows->FieldByName(f)->AsString();
                slip.appendRow(values);
            }
            // Stays 0 when print counting is off, and that number is then handed to the slip.
            // Otherwise the print is registered before the slip is made, because the slip carries
            // the count the server returns.
            int count = 0;
            if (m_options.IsUseReportPrintCount)
                count = TReportPrintRuleClient().AddPrintLog(m_options.ShopID,
                                                             u"ConsumeWorkerID"_s,
                                                             sheet.consumeId,
                                                             sheet.consumeWorkerId,
                                                             m_options.UserName);
            ui([&] {
                TKivService::SendMsgToPrint(
                    u"项目核对单"_s, QString(),
                    TKivService::EncWorkerReportPrint(slip, QString::number(count)), QString(),
                    QString());
            });
            history.AppendRecord({OleVariant(TDateTime::fromDateTime(Clock::currentDateTime())),
                                  OleVariant(sheet.consumeId), OleVariant(sheet.worker)});
        }
        int errors = 0;
        QString message;
        // Runs once after the loop with one history row per sheet. By then the slips have been
        // handed to the printer, so an error here is logged and changes nothing about them.
        consume.SaveWorkerGoodsPrintLog(history.Delta(), errors, message);
        if (errors != 0)
            log(name, u"保存打印核对单历史记录出错:"_s + message);
    } catch (...) {
        log(name, u"处理失败"_s);
    }
}
