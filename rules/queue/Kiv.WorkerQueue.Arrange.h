#pragma once

#include "Kiv.WorkerQueue.Data.h"
#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The options of one time point of the automatic arrangement, read by name from its row
// (integers 1 for "on").
struct TWorkerQueueArrangeOptions
{
    QString WorkerQueueType;       // F_WORKERQUEUETYPE: the mode text
    bool IsClearAllRecord = false; // F_IsClearAllRecord
    bool IsScheduleToDispose = false; // F_ISScheduleToDispose: shifts written to the roster
    bool IsBySchedule = false;     // F_IsBySchedule: merge and count modes correct shifts first
    bool IsTomorrow = false;       // F_IsTomorrow: tomorrow's roster instead of today's
    bool IsCheckSchedule = false;  // F_IsCheckSchedule: shifts corrected before arranging
    bool FilterOverTime = false;   // F_FILTEROVERTIME: merge counts leave added clocks out
    QString ZeroClearingHeadShips; // F_ZEROCLEARINGHEADSHIPIDS: headship names

    static TWorkerQueueArrangeOptions FromRow(const TClientDataSet& aRow);
};

// The working data of one run: the queue's datasets and the flags that steer the run's
// steps. Every run starts with all flags off (IsDevolveData is the devolve flag).
class TAutoWorkerQueueTimeModule : public TWorkerQueueData
{
public:
    bool ClearAll = false;
    bool NamedAndAdded = false; // the count modes order by named and added clocks
    bool LastDayOrder = false;  // the save keeps the flow queue's fields as arranged
};

// The daily re-arrangement of a shop's technician queue at one of its time points, with
// nobody at the board: states refreshed for the day, every headship re-ordered by the
// point's mode, shifts corrected from the roster and written back, turns of chosen
// headships zeroed, and the result saved in one call with its change record. Class methods
// only; each run works on a module of its own.
class TWorkerQueueArrange
{
public:
    TWorkerQueueArrange() = delete;

    // The seven mode texts, in the order the set-up window lists them.
    static const QStringList& Modes();
    static const QString FailedPrefix;   // "自动整理保存失败:"
    static const QString ChangedMessage; // "排钟表已经变动过"

    // Arranges and saves with the options of aOption's current row: empty on success, else
    // "自动整理保存失败:" and the reason. One run at a time; a failing server call raises.
    static QString Run(const TClientDataSet& aOption, const QString& aShopID,
                       const QString& aAppPath);
    // The current shop and the program folder.
    static QString Run(const TClientDataSet& aOption);

    // The merge and count modes: with IsReviseSchedule today's shifts from this month's
    // roster first; then the order by clock counts. A morning dynamic run sets devolve.
    static void CombineWorkerQuque(TAutoWorkerQueueTimeModule& m, bool IsMoring,
                                   bool IsReviseSchedule, bool IsNotAddColock, bool IsDynamic);
    // The day start of the fixed modes: 0 the original order takes the current one, 1 the
    // current order returns to the original. Sets devolve and rebuilds the index model.
    static QString StartWorkerQuque(TAutoWorkerQueueTimeModule& m, int StartWorkerQueueType,
                                    bool IsSortSchedule);
    // The roster's shift of day aDateCount ("1".."31") of cdsDispose for every queue row; a
    // technician without one hangs his tag with no shift times.
    static void DisposeWorkerQueue(TAutoWorkerQueueTimeModule& m, const QString& aDateCount);
    // Every queue row's shift into the day column of its technician's roster row (one row
    // per technician, new ones keyed by the server). The roster's change set, Null when
    // nothing changed.
    static OleVariant SchedukeWorkerQueueToDispose(TAutoWorkerQueueTimeModule& m,
                                                   TClientDataSet& cdsWorkerQueue,
                                                   TClientDataSet& cdsDisposeNew, bool isTomorrow);
    // The turns of the named headships zeroed: a "清零" clock record and a log row per
    // technician with turns. ":", ";" and digits separate the names.
    static void WorkerQueueStatisticsTZero(TAutoWorkerQueueTimeModule& m,
                                           const QString& aHeadShipNames);
    // The headship names a zero-clearing text stands for.
    static QString ZeroClearingList(const QString& aHeadShipNames);
    // The one save of the arranged queue with its records and roster changes, and the calls
    // after it. True when the queue was saved; oMsg empty or the reason.
    static bool SaveData(TAutoWorkerQueueTimeModule& m, OleVariant& DisposeDelta, QString& oMsg);

private:
    static void arrange(TAutoWorkerQueueTimeModule& m, const TWorkerQueueArrangeOptions& o);
    static void refreshStates(TAutoWorkerQueueTimeModule& m, const QDate& aDay);
    static TWorkerQueueOrder order(TAutoWorkerQueueTimeModule& m, int aStartType,
                                   bool aBySchedule);
};
