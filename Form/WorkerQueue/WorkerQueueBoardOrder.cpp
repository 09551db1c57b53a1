/*
 * Puts the board's queue in order at the start of a day, from a shift plan, or by clock counts,
 * and decides which day those steps work on. The user-facing steps share one pattern: post pending
 * edits, load the plan, ask about workers without a shift, then let a TWorkerQueueOrder built by
 * order() do the arranging. StartQueueDay and CombineArrange end by rebuilding the worker index,
 * and IsDevolveData records that a day-start arrangement has been made. AutoWorkerQueue chains the
 * same steps without questions, saves the board and then stamps the shop, so a second call on the
 * same date does nothing.
 */
#include "WorkerQueueBoardLogic.h"
#include "WorkerQueueBoardRows.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

using namespace Qt::StringLiterals;
namespace R = WorkerQueueBoardRows;

namespace {

QString wqoDay(const QDate& aDay)
{
    return aDay.toString(u"yyyy-MM-dd"_s);
}

void wqoLoad(TClientDataSet& aTarget, const OleVariant& aPacket)
{
    aTarget.Close();
    aTarget.SetData(aPacket);
    aTarget.Open();
}

} // namespace

// Values set after FromParameters replace what it read, so the board's choices win. ByPreviousDay
// and Tomorrow are not handed on; the methods here read them directly.
TWorkerQueueOrder TWorkerQueueBoardLogic::order()
{
    // The shop's parameters afresh at every rule, the board's boxes on top.
    TWorkerQueueOrderOptions o = TWorkerQueueOrderOptions::FromParameters();
    o.WorkerQueueType = Params.WorkerQueueType;
    o.StartWorkerQueueType = Params.StartWorkerQueueType;
    o.BySchedule = Choices.BySchedule;
    o.ClearAll = Choices.ClearAll;
    o.YesterdayOrder = Choices.YesterdayOrder;
    o.ReverseInRound = Choices.ReverseInRound;
    o.ByNamedAndAdded = Choices.ByNamedAndAdded;
    return TWorkerQueueOrder(cdsWorkerQueue, cdsSchedule, o);
}

// The tests run by priority and the first match wins: with ByNamedAndAdded and ByPreviousDay both
// ticked the answer is ByNamedAndAdded. The two ticked choices outrank the shop parameters, and
// DayStart is what remains when nothing applies.
TWorkerQueueSortRule TWorkerQueueBoardLogic::SortRule() const
{
    if (Choices.ByNamedAndAdded)
        return TWorkerQueueSortRule::ByNamedAndAdded;
    if (Choices.ByPreviousDay)
        return TWorkerQueueSortRule::ByPreviousDay;
    if (gShopWorkerQueueParameter.IsUseCombineSchedule)
        return TWorkerQueueSortRule::CombinePanel;
    if (Params.IsAttendanceJoinWorkerQueue && Params.AttendanceMode)
        return TWorkerQueueSortRule::StartPanel;
    return TWorkerQueueSortRule::DayStart;
}

// WorkerQueueType matters only when the call does not come from the start panel. The second button
// is the default, so a stray Enter does not confirm.
bool TWorkerQueueBoardLogic::ConfirmDayStart(bool aFromStartPanel)
{
    const QString question = aFromStartPanel ? u"如进行此操作将以当前顺序为准！"_s
                             : Params.WorkerQueueType == 0
                                 ? u"如进行此操作员工的排钟顺序将以当前顺序为准！"_s
                                 : u"如进行此操作将以班次和顺序为准！"_s;
    return MsgBox(question, msgBoxCaption(), MB::YESNO | MB::ICONWARNING | MB::DEFBUTTON2) == IDYES;
}

void TWorkerQueueBoardLogic::SortByPreviousDay()
{
    if (Choices.ByNamedAndAdded) {
        // Fetched again for this arrangement.
        cdsYesterDayNamed.Close();
        cdsYesterdayAdd.Close();
    }
    // Cleared first and set again by CombineArrange, which does so for a dynamic morning run after
    // arranging. If that run throws, the flag stays false.
    IsDevolveData = false;
    CombineArrange(true, Choices.BySchedule, false, true);
}

// Returns true when work may go on: nobody lacks a shift, the run is not interactive, or the user
// agreed. The plan in cdsDispose must already be loaded for aDay, because only the day of the
// month is passed on; 2024-05-07 is looked up as 7.
bool TWorkerQueueBoardLogic::confirmWithoutShift(const QDate& aDay, bool aInteractive)
{
    const QStringList workers =
        TWorkerQueueOrder::WorkersWithoutShift(cdsWorkerQueue, cdsDispose, aDay.day());
    if (workers.isEmpty() || !aInteractive)
        return true;
    QStringList numbers;
    for (const QString& w : workers)
        numbers << jobNumber(w);
    return MsgBox(TWorkerQueueOrder::WithoutShiftText(numbers, aDay) + u'\n' +
                      u" 确定继续操作，以上技师状态停牌"_s,
                  msgBoxCaption(), MB::YESNO | MB::ICONERROR) == IDYES;
}

// False means the user declined; by then the plan data sets are reloaded, but no rule has run and
// IsDevolveData is untouched. A run that is not interactive cannot be declined, so it returns
// true.
bool TWorkerQueueBoardLogic::StartQueueDay(bool aInteractive)
{
    cdsWorkerQueue.CheckBrowseMode();
    {
        // Declared before the rules and confined to this block, so it is gone again when the
        // worker index is built below.
        R::TFilterAside aside(cdsWorkerQueue);
        TWorkerQueueOrder rules = order();
        if (Params.IsAttendanceJoinWorkerQueue && Params.AttendanceMode) {
            // Tomorrow counts only in an interactive run. With a queue day of 2024-05-10 and
            // Tomorrow ticked, the user arranges for the 11th, the automatic run for the 10th.
            const QDate day =
                GetQueueDay(QueueStartTime(), QueueEndTime(), Clock::currentDateTime())
                    .addDays(Choices.Tomorrow && aInteractive ? 1 : 0);
            LoadPlan(cdsDispose, day);
            TDisposeRuleClient proxy;
            wqoLoad(cdsCustomDispose, proxy.GetCustomByDateOnlyNewest(wqoDay(day), ShopID));
            if (!confirmWithoutShift(day, aInteractive))
                return false;
            rules.ApplyShiftPlan(cdsDispose, &cdsCustomDispose, day.day());
        }
        rules.StartDay();
    }
    IsDevolveData = true;
    BuildWorkerIndex();
    return true;
}

// Arranges by clock counts. A morning run only arranges; any other run zeroes the turns first.
// Revising applies the plan of the calendar date, not of the queue day that StartQueueDay and
// CheckSchedule use.
void TWorkerQueueBoardLogic::CombineArrange(bool aMorning, bool aReviseSchedule, bool aNotAddClock,
                                            bool aDynamic)
{
    cdsWorkerQueue.CheckBrowseMode();
    CreateEmptyRecords();
    const QDateTime now = Clock::currentDateTime();
    const QDate today = now.date();
    TWorkerQueueOrder rules = order();
    R::TFilterAside aside(cdsWorkerQueue);
    if (aReviseSchedule) {
        LoadPlan(cdsDispose, today);
        rules.ApplyShiftPlan(cdsDispose, nullptr, today.day());
    }
    TClientDataSet counts;
    // The counts are read before ZeroTurns runs below; keep that order, as both branches arrange
    // from these figures.
    const TWorkerQueueOrder::TClockCounts c =
        LoadClockCounts(counts, today, aMorning, aNotAddClock, Choices.ByNamedAndAdded);
    if (aMorning) {
        rules.ArrangeByClockCounts(c, true, aReviseSchedule, aDynamic);
        if (aDynamic)
            IsDevolveData = true;
    } else {
        TWorkerQueueOrder::TZeroTurnsArgs z;
        z.UserName = gUserName;
        z.ShopID = ShopID;
        // The moment read at the top serves here too, so the statistics and the counted day agree
        // even when midnight passes meanwhile.
        z.Now = TDateTime::fromDateTime(now);
        z.NewStatisticsId = [] { return GetNewShopStringID(T_WORKERQUEUESTATISTICS); };
        TWorkerQueueOrder::ZeroTurns(cdsVWorkerQueue, cdsWorkerQueueStatistics, cdsWorkerQueueLog,
                                     z);
        rules.ArrangeByClockCounts(c, false, aReviseSchedule, aDynamic);
    }
    BuildWorkerIndex();
}

bool TWorkerQueueBoardLogic::CheckSchedule()
{
    cdsWorkerQueue.CheckBrowseMode();
    const QDate day = GetQueueDay(QueueStartTime(), QueueEndTime(), Clock::currentDateTime());
    LoadPlan(cdsDispose, day);
    if (!confirmWithoutShift(day, true))
        return false;
    R::TFilterAside aside(cdsWorkerQueue);
    order().ApplyShiftPlan(cdsDispose, nullptr, day.day());
    return true;
}

// Moves the server's state to the chosen queue day, then reloads the board. For a queue day of
// 2024-05-10 with YesterdayOrder ticked, the period runs from the start time on 05-09 to the end
// time on 05-10.
void TWorkerQueueBoardLogic::HistoryOrderChanged()
{
    const QString start = QueueStartTime();
    const QString end = QueueEndTime();
    const QDate day =
        GetQueueDay(start, end, Clock::currentDateTime()).addDays(Choices.YesterdayOrder ? -1 : 0);
    {
        TWorkerQueueRuleClient proxy;
        proxy.UpdateStateByTime(ShopID, wqoDay(day) + u' ' + start, start,
                                wqoDay(day.addDays(1)) + u' ' + end, end);
    }
    // The user's filter is remembered across the reload and put back, text first and then the
    // switch.
    const QString filter = cdsWorkerQueue.Filter();
    const bool filtered = cdsWorkerQueue.Filtered();
    LoadQueueBoard(ShopID, AppPath, false);
    cdsWorkerQueue.SetFilter(filter);
    cdsWorkerQueue.SetFiltered(filtered);
}

// Returns true both after a saved run and when today's run was already done; only the latter sets
// the message here. A failed save leaves the stamp alone, so a later call tries again.
bool TWorkerQueueBoardLogic::AutoWorkerQueue(QString& oMsg)
{
    const QDateTime now = Clock::currentDateTime();
    // Only the date part counts: "2024-05-07 06:30:00" is cut to "2024-05-07". An empty text
    // parses to an invalid date, which never equals today, so the run goes ahead.
    const QString last = gShopWorkerQueueParameter.AutoWorkerQueueLastTime.trimmed().left(10);
    if (QDate::fromString(last, u"yyyy-MM-dd"_s) == now.date()) {
        oMsg = u"程序已经整理过排钟顺序！"_s;
        return true;
    }
    const QTime start = QTime::fromString(QueueStartTime(), u"HH:mm:ss"_s);
    if (start.isValid() && now.time() >= start && YesterdayOrderShown() &&
        !Choices.YesterdayOrder) {
        // Must be set before the call, since HistoryOrderChanged reads it to step back one day.
        Choices.YesterdayOrder = true;
        HistoryOrderChanged();
    }
    StartQueueDay(false);
    const bool saved = SaveQueueBoard(oMsg);
    if (saved) {
        TWorkerQueueRuleClient proxy;
        proxy.UpdateAutoWorkerQueueLastTimeByShop(ShopID, now.toString(u"yyyy-MM-dd HH:mm:ss"_s));
        gShopWorkerQueueParameter.AutoWorkerQueueLastTime =
            proxy.GetAutoWorkerQueueLastTimeByShop(ShopID);
    }
    return saved;
}

// The period ends on the day after it starts: for 2024-05-10 with Tomorrow ticked it runs from the
// start time on the 11th to the end time on the 12th.
std::pair<QString, QString> TWorkerQueueBoardLogic::StartPanelPeriod() const
{
    const QDate day = GetQueueDay(QueueStartTime(), QueueEndTime(), Clock::currentDateTime())
                          .addDays(Choices.Tomorrow ? 1 : 0);
    return {wqoDay(day) + u' ' + QueueStartTime(), wqoDay(day.addDays(1)) + u' ' + QueueEndTime()};
}

// The lower bound is included and the upper is not: 05:00:00 is morning, 12:00:00 is not.
bool TWorkerQueueBoardLogic::MorningNow(const QDateTime& aNow)
{
    const QTime t = aNow.time();
    return t >= QTime(5, 0) && t < QTime(12, 0);
}
