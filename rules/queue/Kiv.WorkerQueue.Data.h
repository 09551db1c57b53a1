#pragma once

#include "Kiv.WorkerQueue.Order.h"
#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// The queue settings of the shop, copied from the shop and system parameters when a queue is
// taken up (the board's creation, each re-arrangement run).
struct TWorkerQueueBoardParams
{
    int WorkerQueueType = 0; // 0 fixed (original and current order), 1 dynamic (index model)
    int StartWorkerQueueType = 0;
    bool IsGridShowTurns = false; // already off for the dynamic queue unless type 2 starts it
    bool IsGridShowFlag = false;
    bool IsGridShowSchedule = false;
    bool IsAttendanceJoinWorkerQueue = false;
    bool AttendanceMode = false;
    int SchduleChangeModel = 0;
    int DynamicQueueType = 0;
    bool IsUseWorkerQueue = false;
    int DefaultColWidth = 60;
    int DefaultRowHeight = 40;
    int OneRowsWorkerAmount = 10;
    bool EnableOptimizationDraw = false;
    bool IsDestineCombineWorkerQueue = false;
    bool IsWorkedByApproachingTheOffDutyTime = false;
    bool IsInputAllWorker = false;

    static TWorkerQueueBoardParams FromParameters();
};

// A headship of the queue list, in the list's order.
struct TWorkerQueueHeadShip
{
    QString id, name;
    int order = 0;
    int changeModel = 0;
};

// A shop's technician queue as both of its writers hold it, the queue board and the daily
// re-arrangement: the datasets (named as the board names them), their loading, the index
// model of the flow queue and the steps of a whole-queue save they share. Each writer owns
// one object; nothing here is shared between them.
class TWorkerQueueData
{
public:
    TWorkerQueueData();

    TWorkerQueueBoardParams Params;
    bool IsDevolveData = false;
    QString ShopID;
    QString AppPath;

    TClientDataSet cdsWorkerQueue{QStringLiteral("cdsWorkerQueue")};
    TClientDataSet cdsWorkerQueueOriginal{QStringLiteral("cdsWorkerQueueOriginal")};
    TClientDataSet cdsVWorkerQueue{QStringLiteral("cdsVWorkerQueue")};
    TClientDataSet cdsHeadShip{QStringLiteral("cdsHeadShip")};
    TClientDataSet cdsHeadShipTmp{QStringLiteral("cdsHeadShipTmp")};
    TClientDataSet cdsSchedule{QStringLiteral("cdsSchedule")};
    TClientDataSet cdsWorkerNameList{QStringLiteral("cdsWorkerNameList")};
    TClientDataSet cdsWorkerAppend{QStringLiteral("cdsWorkerAppend")};
    TClientDataSet cdsDisposeNew{QStringLiteral("cdsDisposeNew")};
    TClientDataSet cdsDispose{QStringLiteral("cdsDispose")};
    TClientDataSet cdsWorkerQueueCurrently{QStringLiteral("cdsWorkerQueueCurrently")};
    TClientDataSet cdsWorkerQueueStatistics{QStringLiteral("cdsWorkerQueueStatistics")};
    TClientDataSet cdsWorkerQueueLog{QStringLiteral("cdsWorkerQueueLog")};
    TClientDataSet cdsYesterDayNamed{QStringLiteral("cdsYesterDayNamed")};
    TClientDataSet cdsYesterdayAdd{QStringLiteral("cdsYesterdayAdd")};
    TClientDataSet cdsWorkerIndex{QStringLiteral("cdsWorkerIndex")};
    TClientDataSet cdsYesterData{QStringLiteral("cdsYesterData")};

    // The queue's headships (GetByQueue) into cdsHeadShip and cdsHeadShipTmp, both in list
    // order, and the shared shifts into cdsSchedule, numbered F_TEMPINDEX 1, 2, ... in their
    // order.
    void LoadHeadShipsAndSchedules();
    // The load: names, the shop's queue, the worker-state view, the copy for the
    // concurrent-change check, the before picture (unless aSnapshot is false) and the index
    // model.
    void LoadQueueBoard(const QString& aShopID, const QString& aAppPath, bool aSnapshot = true);
    // The same load from the shop's queue (GetByShopID) and worker-state view the server
    // already answered (a save that reads them back itself).
    void LoadQueueBoard(const QString& aShopID, const QString& aAppPath, const OleVariant& aQueue,
                        const OleVariant& aStates, bool aSnapshot = true);
    // The index model of the dynamic queue (nothing for the fixed one).
    void BuildWorkerIndex();
    // The shop's queue start and end times: its own when it keeps them, else the business
    // day's.
    static QString QueueStartTime();
    static QString QueueEndTime();
    // The queue day: yesterday while a day that crosses midnight has not yet ended.
    static QDate GetQueueDay(const QString& aStartTime, const QString& aEndTime,
                             const QDateTime& aNow);
    // The headships of a list, ordered by F_ORDERINDEX (list order within equal ones).
    static QList<TWorkerQueueHeadShip> HeadShipsInOrder(TClientDataSet* aHeadShips);

    // The roster of aMonth's month into aTarget.
    void LoadPlan(TClientDataSet& aTarget, const QDate& aMonth);
    // The technician's roster row of aPlan (a month's roster) gets aShift (empty: none) in
    // the column of aDay; a technician without a row gets one keyed by the next temporary id
    // ("-10000", "-9999", ...: ioTmpId 0 before the first), for aShopID and aDay's month.
    static void SetPlanShift(TClientDataSet& aPlan, const QString& aWorker, const QString& aShift,
                             const QDate& aDay, const QString& aShopID, int& ioTmpId);
    // cdsWorkerQueueStatistics and cdsWorkerQueueLog empty, in the server's layout.
    void CreateEmptyRecords();
    // The clock counts the order by counts reads: the previous period for the morning, else
    // the current one, into aCounts; with aNamedAndAdded the previous day's named and added
    // clocks too (read once into cdsYesterDayNamed and cdsYesterdayAdd).
    TWorkerQueueOrder::TClockCounts LoadClockCounts(TClientDataSet& aCounts, const QDate& aToday,
                                                    bool aMorning, bool aNotAddClock,
                                                    bool aNamedAndAdded);

    // The steps of a whole-queue save.
    // Whether a row of the loaded queue stands elsewhere on the server now; the server's
    // queue is left in cdsWorkerQueueCurrently for the merge.
    bool ChangedOnServer();
    // Two rows of one headship at one original place (the fixed queue refuses them).
    static bool HasRepeatedOriginalPlace(TClientDataSet& aQueue);
    // The arranged places and shifts of cdsWorkerQueue written into the server's copy
    // aFresh, so that the change set describes the difference from the server's rows: rows
    // the arrangement holds and the server lacks are appended with new ids, loaded rows the
    // arrangement dropped are deleted, and rows another station added since the load stay
    // as the server has them.
    void MergeIntoServerCopy(TClientDataSet& aFresh);
    // The index model's compact numbers into the four index fields of every row, F_ASSISTANT
    // 0; F_CURRENTINDEX is not touched.
    void WriteBackIndex(TClientDataSet& aQueue);
    // The day whose end the flow queue's old clock records are moved up to: today with
    // clear-all, else the day before yesterday; one day later when the day crosses midnight.
    static QDate DevolveDay(const QDate& aToday, bool aClearAll, const QString& aStartTime,
                            const QString& aEndTime);
    // The calls after a stored queue: with IsDevolveData the old clock records moved away and
    // the station's day-start date written; then the technicians refreshed by the time of day
    // (UpdateWorkerByDate). A failure is logged under aCaller and never undoes the stored
    // queue.
    // With aRefreshedByTime the save's own call did that refresh already: only its failure
    // (aFollowUpError, empty when none) is logged.
    void AfterQueueSaved(const QDateTime& aNow, bool aClearAll, const QString& aCaller,
                         bool aRefreshedByTime = false, const QString& aFollowUpError = {});

private:
    void loadQueueBoard(const QString& aShopID, const QString& aAppPath, bool aSnapshot,
                        const std::function<OleVariant()>& aQueue,
                        const std::function<OleVariant()>& aStates);
};
