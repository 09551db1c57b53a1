#pragma once

#include <QDateTime>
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

// After a technician clocked off: whether to offer him the next waiting line, and the
// result the clock-off goes on with.
struct TAutoPriorInput
{
    bool IsWalkthroughByWorkerIndex = false;
    bool IsUseWalkthrough = false;
    bool IsAutoRedeploymentWalkthrough = false;
    bool IsWorkerQueueByLevel = false;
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
