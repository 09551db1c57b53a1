#pragma once

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// What steers the ordering of a queue: the shop's queue parameters and the boxes of the
// window that orders it.
struct TWorkerQueueOrderOptions
{
    int WorkerQueueType = 0; // 0 fixed (original and current order), 1 flow
    int StartWorkerQueueType = 0;
    bool IsOverTimeByAptoticQueue = false;
    bool BySchedule = false;      // "根据班次整理"
    bool ClearAll = false;        // "清除所有记录"
    bool YesterdayOrder = false;  // "以昨天排钟顺序为当前原始顺序"
    bool ReverseInRound = false;  // "同轮倒序"
    bool ByNamedAndAdded = false; // "按上一天排点加钟数"
    QStringList DontSortByScheduleHeasShipIds;
    QStringList CombineScheduleDebarHeadShipIDs;

    // The shop's part, the boxes cleared.
    static TWorkerQueueOrderOptions FromParameters();
};

// The rules that rewrite the order of a shop's technician queue: the day start, the order by
// shift, the shift plan of a day, the order by clock counts and the turns to zero. A plain
// class over the datasets it is given (not owned), so that the queue board and the daily
// re-arrangement run the same code on their own datasets. Every rule edits the queue in
// memory only; the caller saves it. Filters are lifted while a rule walks a dataset and put
// back afterwards; the queue's order and cursor are its caller's.
class TWorkerQueueOrder
{
public:
    // aQueue: rows of T_WORKERQUEUE; aSchedules: the shifts (F_ID, F_TIME, F_TIMEOFF,
    // F_OUTTIME, F_OUTTIMEOFF, F_WORKERQUEUESHEDULEID, F_TEMPINDEX, in list order).
    TWorkerQueueOrder(TClientDataSet& aQueue, TClientDataSet& aSchedules,
                      TWorkerQueueOrderOptions aOptions);

    const TWorkerQueueOrderOptions& Options() const { return m_options; }

    // The day start on the queue (after the caller applied the day's shift plan): the
    // overtime score, then the previous day's order reversed within a round or the resets of
    // a new day, each with the order by shift where it is asked for.
    void StartDay();

    // Order by shift: per headship, first the technicians with a shift who are not
    // stop-tagged, then the stop-tagged ones with a shift, then those without a (known)
    // shift, each pass in shift and current order; the number of each becomes its current
    // and original place. Headships listed in DontSortByScheduleHeasShipIds keep theirs.
    void SortBySchedule();

    // The roster's shift of day aDay (1..31) for every queued technician: the shift the
    // queue uses in its place and its four times; no shift hangs the technician's tag (3).
    // A custom shift of the day (aCustom, may be null) then replaces shift and times.
    void ApplyShiftPlan(TClientDataSet& aDispose, TClientDataSet* aCustom, int aDay);

    // The archive ids of the queued technicians the roster gives no shift on day aDay, each
    // once, in the queue's order.
    static QStringList WorkersWithoutShift(TClientDataSet& aQueue, TClientDataSet& aDispose,
                                           int aDay);
    // "工号：n[2026-12-17日]没有考勤排钟。" per job number, one a line.
    static QString WithoutShiftText(const QStringList& aJobNumbers, const QDate& aDay);

    // The clock counts of a period per (F_HEADSHIPID, F_WORKERID) in F_TURNTIMECOUNT: all
    // clocks, and for "按上一天排点加钟数" the named and the added ones (may be null).
    struct TClockCounts
    {
        TClientDataSet* Counts = nullptr;
        TClientDataSet* Named = nullptr;
        TClientDataSet* Added = nullptr;
    };
    // The order by clock counts of the combination: per headship the technicians without
    // clocks first, then by rising counts; within a count the present order, or the named
    // and added clocks (highest first) with "按上一天排点加钟数". aMorning arranges the
    // previous period per shift (the rows without a shift keep their present order after
    // them); otherwise the current period in one set, the excluded headships left alone.
    // aDynamic renumbers the flow queue's next and current places, otherwise the original
    // place is rewritten.
    void ArrangeByClockCounts(const TClockCounts& aCounts, bool aMorning, bool aReviseSchedule,
                              bool aDynamic);

    // "清零" of the combination: a clock record and a log row for every technician of the
    // worker-state view (aStates) whose turns are not 0. Returns how many.
    struct TZeroTurnsArgs
    {
        QString UserName;
        QString ShopID;
        TDateTime Now;
        std::function<QString()> NewStatisticsId; // an id for T_WORKERQUEUESTATISTICS
    };
    // Who zeroes: the combination of the board, or another caller with its own texts and
    // headships.
    struct TZeroTurnsScope
    {
        QString Remark = QStringLiteral("合班整理");               // the clock record's F_REMARK
        QString Causation = QStringLiteral("整理班次时轮数清零操作"); // the log row's
        // Only the view's rows whose F_HEADSHIPNAME this accepts; every row when empty.
        std::function<bool(const QString& aHeadShipName)> HeadShipName;
    };
    static int ZeroTurns(TClientDataSet& aStates, TClientDataSet& aStatistics, TClientDataSet& aLog,
                         const TZeroTurnsArgs& aArgs, const TZeroTurnsScope& aScope);
    static int ZeroTurns(TClientDataSet& aStates, TClientDataSet& aStatistics, TClientDataSet& aLog,
                         const TZeroTurnsArgs& aArgs);

private:
    TClientDataSet& m_queue;     // not owned
    TClientDataSet& m_schedules; // not owned
    TWorkerQueueOrderOptions m_options;
};
