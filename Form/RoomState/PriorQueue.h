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

} // namespace PriorQueue
