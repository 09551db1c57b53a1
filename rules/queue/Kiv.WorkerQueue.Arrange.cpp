/*
 * Re-arranges a shop's worker queue in one unattended pass, from a row of options to a single
 * save. Run fills a module with the datasets and flags of the pass, then calls the steps in a
 * fixed order: state refresh, shift correction, arranging, roster write-back, zeroing, save. The
 * steps speak to each other through that module: arranging sets IsDevolveData and LastDayOrder,
 * and SaveData reads them to choose what is sent. The ordering itself is left to
 * TWorkerQueueOrder, built anew from the module's flags for each step. Arranged queue, roster
 * changes and records leave together in SaveData's one call.
 */
#include "Kiv.WorkerQueue.Arrange.h"
#include "WorkerQueueBoardRows.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Kiv.WorkerQueue.ChangeFiles.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
namespace R = WorkerQueueBoardRows;

namespace {

// These texts are the keys by which an option row picks its mode, compared whole. Changing a
// single character leaves rows stored with the old text matching no mode, and arrange then orders
// nothing.
const QString kWqaLastDayOrder = u"按前一天最后顺序为原始顺序(固定排)"_s;
const QString kWqaOriginal = u"按原始队列排序(固定排)"_s;
const QString kWqaCurrent = u"按当前顺序(固定排流水排都适用)"_s;
const QString kWqaCounts = u"按前一天排钟数(流水排)"_s;
const QString kWqaNamedAdded = u"按前一天排点加钟数(流水排)"_s;
const QString kWqaMorning = u"合班(早班)"_s;
const QString kWqaEvening = u"合班(晚班)"_s;

QString wqaDay(const QDate& aDay)
{
    return aDay.toString(u"yyyy-MM-dd"_s);
}

// Only the integer 1 switches an option on; 0, 2 or -1 leave it off.
bool wqaFlag(const TClientDataSet& aRow, QStringView aField)
{
    return R::integer(aRow, aField) == 1;
}

// The moment whose roster a run reads and writes: now, or 24 hours on for tomorrow's.
QDateTime wqaPlanMoment(bool aTomorrow)
{
    // At 23:30 on 31 May the plan moment for tomorrow is 23:30 on 1 June, so the roster's month
    // can change along with its day.
    const QDateTime now = Clock::currentDateTime();
    return aTomorrow ? now.addSecs(24 * 3600) : now;
}

} // namespace

const QString TWorkerQueueArrange::FailedPrefix = u"自动整理保存失败:"_s;
const QString TWorkerQueueArrange::ChangedMessage = u"排钟表已经变动过"_s;

TWorkerQueueArrangeOptions TWorkerQueueArrangeOptions::FromRow(const TClientDataSet& aRow)
{
    TWorkerQueueArrangeOptions o;
    o.WorkerQueueType = R::text(aRow, u"F_WORKERQUEUETYPE");
    o.IsClearAllRecord = wqaFlag(aRow, u"F_IsClearAllRecord");
    o.IsScheduleToDispose = wqaFlag(aRow, u"F_ISScheduleToDispose");
    o.IsBySchedule = wqaFlag(aRow, u"F_IsBySchedule");
    o.IsTomorrow = wqaFlag(aRow, u"F_IsTomorrow");
    o.IsCheckSchedule = wqaFlag(aRow, u"F_IsCheckSchedule");
    o.FilterOverTime = wqaFlag(aRow, u"F_FILTEROVERTIME");
    o.ZeroClearingHeadShips = R::text(aRow, u"F_ZEROCLEARINGHEADSHIPIDS");
    return o;
}

const QStringList& TWorkerQueueArrange::Modes()
{
    static const QStringList modes{kWqaLastDayOrder, kWqaOriginal, kWqaCurrent, kWqaCounts,
                                   kWqaNamedAdded,   kWqaMorning,  kWqaEvening};
    return modes;
}

QString TWorkerQueueArrange::Run(const TClientDataSet& aOption)
{
    return Run(aOption, gShopID, TAppInfo().AppPath());
}

QString TWorkerQueueArrange::Run(const TClientDataSet& aOption, const QString& aShopID,
                                 const QString& aAppPath)
{
    // A run blocks the user-interface thread; whatever dispatches events meanwhile must not
    // start a second one on the same queue.
    static bool running = false;
    if (running)
        return FailedPrefix + u"上一次自动整理尚未结束"_s;
    // The flag is set after the refusal above and cleared by the destructor of done. A refused
    // call therefore leaves the running one's flag alone, while any return or exception from here
    // on frees it for the next run.
    running = true;
    struct Done
    {
        ~Done() { running = false; }
    } done;

    const TWorkerQueueArrangeOptions o = TWorkerQueueArrangeOptions::FromRow(aOption);
    const QDateTime now = Clock::currentDateTime();
    const QDate queueDay = TWorkerQueueData::GetQueueDay(TWorkerQueueData::QueueStartTime(),
                                                         TWorkerQueueData::QueueEndTime(), now);
    // The module lives for this run only and goes on every way out.
    auto m = std::make_unique<TAutoWorkerQueueTimeModule>();
    m->Params = TWorkerQueueBoardParams::FromParameters();
    m->ShopID = aShopID;
    m->AppPath = aAppPath.endsWith(u'/') ? aAppPath : aAppPath + u'/';
    m->CreateEmptyRecords();
    m->LoadHeadShipsAndSchedules();
    m->LoadQueueBoard(m->ShopID, m->AppPath);
    m->ClearAll = o.IsClearAllRecord;

    const QDate planDay = wqaPlanMoment(o.IsTomorrow).date();
    // The roster is held twice. cdsDispose is the one shifts are read from, and CombineWorkerQuque
    // may load it again for today; cdsDisposeNew keeps the plan day's roster and collects the
    // changes to be written back.
    m->LoadPlan(m->cdsDispose, planDay);
    m->cdsDisposeNew.Close();
    m->cdsDisposeNew.SetData(m->cdsDispose.Data());
    m->cdsDisposeNew.Open();

    // The mode's state refresh reloads the queue from the server: it comes before the shift
    // correction, which would otherwise be read over.
    std::optional<QDate> refresh;
    // The fixed order from the day before refreshes one day back: on queue day 10 May it asks for
    // 9 May. The count mode and an unknown text refresh nothing and work on the queue as first
    // loaded.
    if (o.WorkerQueueType == kWqaLastDayOrder)
        refresh = queueDay.addDays(-1);
    else if (Modes().contains(o.WorkerQueueType) && o.WorkerQueueType != kWqaCounts)
        refresh = queueDay;
    if (refresh)
        refreshStates(*m, *refresh);

    // This has to come before arrange, since a mode that revises shifts replaces cdsDispose with
    // today's roster, while the day number passed here belongs to planDay.
    if (o.IsCheckSchedule)
        DisposeWorkerQueue(*m, QString::number(planDay.day()));
    arrange(*m, o);
    OleVariant dispose;
    if (o.IsScheduleToDispose)
        dispose = SchedukeWorkerQueueToDispose(*m, m->cdsWorkerQueue, m->cdsDisposeNew,
                                               o.IsTomorrow);
    // Zeroing only adds rows to the module's statistics and log datasets, so it must precede
    // SaveData, which sends them along with the queue.
    WorkerQueueStatisticsTZero(*m, o.ZeroClearingHeadShips);
    QString message;
    // The result is judged by the message, not by the returned bool: an unchanged queue gives
    // false with an empty message, and the run counts as a success.
    SaveData(*m, dispose, message);
    return message.isEmpty() ? QString() : FailedPrefix + message;
}

void TWorkerQueueArrange::refreshStates(TAutoWorkerQueueTimeModule& m, const QDate& aDay)
{
    const QString start = TWorkerQueueData::QueueStartTime();
    const QString end = TWorkerQueueData::QueueEndTime();
    {
        // The window runs from the start time of aDay to the end time of the day after, so a queue
        // day that passes midnight is covered whole.
        TWorkerQueueRuleClient proxy;
        proxy.UpdateStateByTime(m.ShopID, wqaDay(aDay) + u' ' + start, start,
                                wqaDay(aDay.addDays(1)) + u' ' + end, end);
    }
    // Filter text and switch are taken before the reload and put back after it, so that the later
    // steps meet the queue under the same filter.
    const QString filter = m.cdsWorkerQueue.Filter();
    const bool filtered = m.cdsWorkerQueue.Filtered();
    m.LoadQueueBoard(m.ShopID, m.AppPath, false);
    m.cdsWorkerQueue.SetFilter(filter);
    m.cdsWorkerQueue.SetFiltered(filtered);
}

void TWorkerQueueArrange::arrange(TAutoWorkerQueueTimeModule& m,
                                  const TWorkerQueueArrangeOptions& o)
{
    // The branches differ mostly in the flags they leave for SaveData. The merge modes leave
    // IsDevolveData off, the count modes clear it and CombineWorkerQuque sets it again, and the
    // fixed modes get it from StartWorkerQuque. NamedAndAdded must be set before the call, because
    // order copies it into the rule's options.
    const QString& mode = o.WorkerQueueType;
    if (mode == kWqaMorning || mode == kWqaEvening) {
        m.NamedAndAdded = false;
        CombineWorkerQuque(m, mode == kWqaMorning, o.IsBySchedule, o.FilterOverTime, false);
    } else if (mode == kWqaNamedAdded || mode == kWqaCounts) {
        m.IsDevolveData = false;
        m.NamedAndAdded = mode == kWqaNamedAdded;
        CombineWorkerQuque(m, true, o.IsBySchedule, false, true);
    } else if (mode == kWqaLastDayOrder) {
        m.LastDayOrder = true;
        StartWorkerQuque(m, 0, false);
    } else if (mode == kWqaOriginal) {
        StartWorkerQuque(m, 1, false);
    } else if (mode == kWqaCurrent) {
        StartWorkerQuque(m, 0, false);
    }
    // Any other text arranges nothing; correction, write-back, zeroing and the save still run.
}

TWorkerQueueOrder TWorkerQueueArrange::order(TAutoWorkerQueueTimeModule& m, int aStartType,
                                             bool aBySchedule)
{
    // The shop's parameters afresh at every rule, the run's flags on top.
    TWorkerQueueOrderOptions o = TWorkerQueueOrderOptions::FromParameters();
    o.WorkerQueueType = m.Params.WorkerQueueType;
    o.StartWorkerQueueType = aStartType;
    o.BySchedule = aBySchedule;
    o.ClearAll = m.ClearAll;
    o.ByNamedAndAdded = m.NamedAndAdded;
    return TWorkerQueueOrder(m.cdsWorkerQueue, m.cdsSchedule, o);
}

void TWorkerQueueArrange::CombineWorkerQuque(TAutoWorkerQueueTimeModule& m, bool IsMoring,
                                             bool IsReviseSchedule, bool IsNotAddColock,
                                             bool IsDynamic)
{
    // Shifts and clock counts here go by the current date, also when the run's roster option
    // points at tomorrow.
    const QDate today = Clock::currentDate();
    TWorkerQueueOrder rules = order(m, m.Params.StartWorkerQueueType, false);
    R::TFilterAside aside(m.cdsWorkerQueue);
    if (IsReviseSchedule) {
        // Shifts are corrected before the counts are ordered, because ArrangeByClockCounts is told
        // through IsReviseSchedule that this has been done.
        m.LoadPlan(m.cdsDispose, today);
        rules.ApplyShiftPlan(m.cdsDispose, nullptr, today.day());
    }
    TClientDataSet counts;
    const TWorkerQueueOrder::TClockCounts c =
        m.LoadClockCounts(counts, today, IsMoring, IsNotAddColock, m.NamedAndAdded);
    rules.ArrangeByClockCounts(c, IsMoring, IsReviseSchedule, IsDynamic);
    if (IsMoring && IsDynamic)
        m.IsDevolveData = true;
}

QString TWorkerQueueArrange::StartWorkerQuque(TAutoWorkerQueueTimeModule& m,
                                              int StartWorkerQueueType, bool IsSortSchedule)
{
    // An edit still open on the current row is settled first, so that the rule works on posted
    // values.
    m.cdsWorkerQueue.CheckBrowseMode();
    {
        R::TFilterAside aside(m.cdsWorkerQueue);
        order(m, StartWorkerQueueType, IsSortSchedule).StartDay();
    }
    // SaveData then sends this queue itself instead of merging it into the server's copy. The
    // index is rebuilt last, from the new order, after the block above has released aside.
    m.IsDevolveData = true;
    m.BuildWorkerIndex();
    return QString();
}

void TWorkerQueueArrange::DisposeWorkerQueue(TAutoWorkerQueueTimeModule& m,
                                             const QString& aDateCount)
{
    bool ok = false;
    const int day = aDateCount.toInt(&ok);
    // The text names a day column of the roster, so "0", "32" or "x" leaves the queue as it is.
    if (!ok || day < 1 || day > 31)
        return;
    m.cdsWorkerQueue.CheckBrowseMode();
    R::TFilterAside aside(m.cdsWorkerQueue);
    // The roster only: custom shifts are not consulted here.
    order(m, m.Params.StartWorkerQueueType, false).ApplyShiftPlan(m.cdsDispose, nullptr, day);
}

OleVariant TWorkerQueueArrange::SchedukeWorkerQueueToDispose(TAutoWorkerQueueTimeModule& m,
                                                             TClientDataSet& cdsWorkerQueue,
                                                             TClientDataSet& cdsDisposeNew,
                                                             bool isTomorrow)
{
    if (!cdsDisposeNew.Active())
        return OleVariant();
    const QDate day = wqaPlanMoment(isTomorrow).date();
    cdsWorkerQueue.CheckBrowseMode();
    // The pairs are copied out first, so the walk over the queue is finished before the first
    // roster row is touched.
    std::vector<std::pair<QString, QString>> shifts; // worker, shift
    R::each(cdsWorkerQueue, [&](TClientDataSet& q) {
        shifts.push_back({R::text(q, u"F_WORKERID"), R::text(q, u"F_SCHEDULEID")});
    });
    int tmpId = 0;
    for (const auto& [worker, shift] : shifts)
        TWorkerQueueData::SetPlanShift(cdsDisposeNew, worker, shift, day, m.ShopID, tmpId);
    // A roster that already holds these shifts yields no change set, and the save then carries
    // nothing for it.
    if (cdsDisposeNew.ChangeCount() == 0)
        return OleVariant();
    // The server refuses a roster row that still carries its temporary id.
    if (tmpId != 0)
        FillNewAutoIDsByShop(cdsDisposeNew, T_DISPOSE, 2, m.ShopID);
    return cdsDisposeNew.Delta();
}

QString TWorkerQueueArrange::ZeroClearingList(const QString& aHeadShipNames)
{
    // Each separator and each digit becomes one comma, so "01:A;02:B" turns into ",,,A,,,,B".
    // Numbers in front of the names vanish and only empty parts remain between them.
    QString list = aHeadShipNames;
    for (QChar& c : list)
        if (c == u':' || c == u';' || c.isDigit())
            c = u',';
    return list;
}

void TWorkerQueueArrange::WorkerQueueStatisticsTZero(TAutoWorkerQueueTimeModule& m,
                                                     const QString& aHeadShipNames)
{
    if (aHeadShipNames.trimmed().isEmpty())
        return;
    const QString list = ZeroClearingList(aHeadShipNames);
    int tmpId = 0;
    TWorkerQueueOrder::TZeroTurnsArgs z;
    z.UserName = gUserName;
    z.ShopID = m.ShopID;
    z.Now = TDateTime::fromDateTime(Clock::currentDateTime());
    // Temporary keys, replaced by one block of the server's ids below.
    z.NewStatisticsId = [&tmpId] { return QString::number(--tmpId); };
    TWorkerQueueOrder::TZeroTurnsScope scope;
    scope.Remark = u"自动整理"_s;
    scope.Causation = u"自动整理班次时轮数清零操作"_s;
    scope.HeadShipName = [&list](const QString& aName) { return IsInCommaList(list, aName); };
    if (TWorkerQueueOrder::ZeroTurns(m.cdsVWorkerQueue, m.cdsWorkerQueueStatistics,
                                     m.cdsWorkerQueueLog, z, scope) > 0)
        FillNewAutoIDsByShop(m.cdsWorkerQueueStatistics, T_WORKERQUEUESTATISTICS, 2, m.ShopID);
}

bool TWorkerQueueArrange::SaveData(TAutoWorkerQueueTimeModule& m, OleVariant& DisposeDelta,
                                   QString& oMsg)
{
    oMsg.clear();
    // The flow queue is checked against the server and may be merged; the other kind is checked
    // for repeated original places instead.
    const bool flow = m.Params.WorkerQueueType == 1;
    // Nobody is at the board to be told: the run fails and its point is tried again.
    if (flow && m.ChangedOnServer()) {
        oMsg = ChangedMessage;
        return false;
    }
    m.cdsWorkerQueue.CheckBrowseMode();
    if (m.cdsWorkerQueue.ChangeCount() == 0)
        return false;
    if (!flow && TWorkerQueueData::HasRepeatedOriginalPlace(m.cdsWorkerQueue)) {
        oMsg = u"排钟职务原始顺序有重复！请取消此次操作。再重新排钟"_s;
        return false;
    }
    // With a flow queue, a morning merge sends the server's copy with the arrangement merged in, a
    // count mode sends its own queue, and both get the index written back. The last-day mode sends
    // its queue as arranged, without that step, and so does a queue that is not of the flow kind.
    TClientDataSet* sent = &m.cdsWorkerQueue;
    if (!m.LastDayOrder && flow) {
        if (!m.IsDevolveData) {
            // The server's queue as the check above read it.
            m.MergeIntoServerCopy(m.cdsWorkerQueueCurrently);
            sent = &m.cdsWorkerQueueCurrently;
        }
        m.WriteBackIndex(*sent);
    }
    sent->CheckBrowseMode();
    // A dataset that is closed or unchanged goes as an empty variant, so Delta is not asked of it.
    auto changes = [](TClientDataSet& d) {
        return d.Active() && d.ChangeCount() > 0 ? d.Delta() : OleVariant();
    };
    int errors = 0;
    QString message;
    {
        TWorkerQueueRuleClient proxy;
        proxy.Save(changes(*sent), OleVariant(), OleVariant(), DisposeDelta,
                   changes(m.cdsWorkerQueueStatistics), changes(m.cdsWorkerQueueLog), m.ShopID,
                   errors, message, 0);
    }
    if (errors != 0) {
        oMsg = u"保存信息时有错误产生，请检查！"_s + message;
        return false;
    }
    // Reached only when the server reported no error. From here the queue is stored: a failed
    // change record still fills oMsg, which Run reports under FailedPrefix, but the result stays
    // true.
    m.AfterQueueSaved(Clock::currentDateTime(), m.ClearAll, u"TWorkerQueueArrange.SaveData"_s);
    // The reason of a failed change record is in the log already.
    if (!TWorkerQueueChangeFiles::SaveAfterSnapshotAndChangeRecord(*sent, m.ShopID, m.AppPath,
                                                                   QString())
             .isEmpty())
        oMsg = TWorkerQueueChangeFiles::RecordFailedMessage;
    return true;
}
