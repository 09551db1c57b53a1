#pragma once

#include "ParameterRecord.h"

#include <QString>

// The shop parameters the rotation rules read, as the last refresh copied them
// (TWorkerQueueStatisticsRule::UpdateWorkerQueueParameter). For the rule's own files.
namespace WorkerQueueStatisticsParameters {

struct TCache
{
    TShopWorkerQueueParameter shop;
    // WaitingTimeForChangeWorkerRetiming in seconds.
    int WaitingSeconds = 0;
    // The recommending headships (F_TYPE 1), each quoted, joined by ",".
    QString RecommendHeadShips;
    // What automatic rows record as their user.
    QString AutoUserName = QStringLiteral("澜穹盒");
};

TCache& queue();

} // namespace WorkerQueueStatisticsParameters
