#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>

class TClientDataSet;

// The prior queue (预排): every consumption line still waiting for a technician, in the
// server's prior order, with the technician the queue would send (the soonest free one
// that fits: sex, headship, level bits, not reserved today, not barred from the bill, and
// not already predicted for an earlier line) and how long until he is free.
namespace PriorQueue {

struct TSources
{
    TClientDataSet* Lines = nullptr;       // the open consumption lines (cdsVConsumeStateTmp)
    TClientDataSet* Queue = nullptr;       // the queue copy (cdsVWorkerQueueClone)
    TClientDataSet* Destine = nullptr;     // technicians reserved today (F_WORKERID)
    TClientDataSet* Goods = nullptr;       // items: F_ID, F_HEADSHIPTRAIT
    TClientDataSet* WorkerNames = nullptr; // technicians: F_ID (number), F_HEADSHIPTRAIT
    TClientDataSet* HeadShips = nullptr;   // cdsHeadShipTmp
    TClientDataSet* HandBrands = nullptr;  // F_ID -> F_SHOWID
    bool IsWorkerQueueByLevel = false;
    QDateTime Now;
    // The server's bar of a technician from a bill (receive id, archive id).
    std::function<bool(const QString& aReceiveId, const QString& aArchivesId)> DontWorker;
};

// Recreates aPrior (and its copy aClone) from the sources.
void Build(TClientDataSet& aPrior, TClientDataSet& aClone, const TSources& aSources);

// The required level bits of a line: the item's trait, with the line's level when the
// shop queues by level.
qint64 RequiredLevel(TClientDataSet* aGoods, const QString& aGoodsId, qint64 aLineLevel,
                     bool aIsWorkerQueueByLevel);

// "调整": the position typed, checked against the row count; empty when not valid.
int ParseSequence(const QString& aText, int aRowCount);

// The lines handed to the dispatch dialog: kind 0 one line (by id), 1 all in queue order,
// 2 the lines of one headship (by name), 3 those of one room (by id); at most 10, the
// requested sex in F_SEX. The prior queue's filter is put back.
enum class TDispatchKind
{
    Single = 0,
    ByOrder = 1,
    ByHeadship = 2,
    ByRoom = 3
};
QString DispatchKindText(TDispatchKind aKind);
void BuildDispatchRows(TClientDataSet& aPrior, TClientDataSet& aDispatch, TDispatchKind aKind,
                       const QString& aKey, bool aIsUseWalkthrough);

// The highlighted technicians (cdsSelectWorker), recreated empty: F_WORKERID (archive id),
// F_HEADSHIPID, F_SEX, F_CONSUMEWORKERID, F_ISNAMED, F_ISAUTO.
void CreateSelectWorker(TClientDataSet& aSelect);

// Picks a technician from the queue for each dispatch row before the dispatch dialog opens:
// first the rows that ask for a sex, then those that ask for none and have no technician.
// A pick must be of the row's headship and sex (any for "随意"), have every level bit of the
// row, be waiting or on overtime (the fixed queue; the dynamic queue's order decides alone),
// not be barred from the line, and not be picked twice in the run. A headship a room keeps
// to a single technician takes the room's technician of that headship (on the server or
// picked earlier in the run for that room); one technician is never picked for two rooms,
// so a room whose technician went to another room gets nobody. The row's F_WORKERID gets
// the pick's number and aSelect a row for it.
struct TPreselectSources
{
    TClientDataSet* Dispatch = nullptr;     // cdsDispatchWorker
    TClientDataSet* Queue = nullptr;        // the queue copy (cdsVWorkerQueueClone)
    TClientDataSet* DynamicQueue = nullptr; // cdsWorkerQueueByDynamic
    bool IsDynamicQueue = false;            // WorkerQueueType 1
    TClientDataSet* Goods = nullptr;        // F_ID, F_HEADSHIPTRAIT
    TClientDataSet* WorkerNames = nullptr;  // F_ID (number), F_ARCHIVESID, F_HEADSHIPTRAIT
    bool IsWorkerQueueByLevel = false;
    bool IsRoomSingleHeadShip = false;
    QString RoomSingleHeadShip; // comma list of headship ids
    // The server's bar of a technician from a line (consume-worker id, archive id).
    std::function<bool(const QString& aConsumeWorkerId, const QString& aArchivesId)> DontWorker;
    // The technicians a room already has, by headship id (archive ids).
    std::function<QHash<QString, QString>(const QString& aRoomId)> RoomHeadShipWorkers;
};
void PreselectDispatchWorkers(const TPreselectSources& aSources, TClientDataSet& aSelect);

// After a technician clocked off: whether to offer him the next waiting line, and the
// result the clock-off goes on with.
struct TAutoPriorInput
{
    bool IsWalkthroughByWorkerIndex = false;
    bool IsUseWalkthrough = false;
    bool IsAutoRedeploymentWalkthrough = false;
    bool IsWorkerQueueByLevel = false;
    // The classic board asks with a plain question mark and a blank.
    bool ClassicWords = false;
    TClientDataSet* Prior = nullptr;       // the prior queue
    TClientDataSet* Goods = nullptr;       // F_ID, F_HEADSHIPTRAIT
    qint64 WorkerTrait = 0;                // the technician's level bits
    QString WorkerNumber;
    std::function<bool()> IsDispatchPaused;
    // The consume-worker id of the line the walk-through rules give the technician.
    std::function<QString()> LineForWorker;
    // Yes/No question; true for Yes.
    std::function<bool(const QString& aQuestion)> Ask;
    // The server's next-work check; false with its message when refused.
    std::function<bool(QString& oMessage)> NextWork;
    std::function<void(const QString& aMessage)> Tell;
};
bool CheckAutoPriorQueue(const TAutoPriorInput& aInput);

} // namespace PriorQueue
