#pragma once

#include "OleVariant.h"

#include <QList>
#include <QString>

#include <utility>

class TClientDataSet;

// Save-all change sets: one row per table, each carrying that table's delta, sent
// to the server in one call.
class TGetSaveAllRule
{
public:
    TGetSaveAllRule() = delete;

    // The empty change set in the standard layout (F_Table S50*, F_Delta B*). It is
    // built on the shared module's cdsSave when one is registered, else on a dataset
    // of the same layout; cdsSave is left closed.
    static OleVariant GetSaveStructure();
    // The custom layout: F_Table (string 50), F_Delta (blob), F_OPERATION (integer).
    static OleVariant GetCustomSaveStructure();
    // The change set of a consumption: one row per packet that is not null, in this
    // order; null when all thirteen are null.
    static OleVariant GetConsume(const OleVariant& aConsuemDelta, const OleVariant& aConsuemWorkerDetla,
                                 const OleVariant& aWorkerQueueStatistics,
                                 const OleVariant& aWorkerQueueStatisticsHistory,
                                 const OleVariant& aReceiveDelta, const OleVariant& aVirtualStatisticsDelta,
                                 const OleVariant& aSynBusinessDelta, const OleVariant& aDestineDelta,
                                 const OleVariant& aTicketDelta, const OleVariant& aBathAmountDelta,
                                 const OleVariant& aOverNightAmountDelta,
                                 const OleVariant& aExpenseCardDelta,
                                 const OleVariant& aOnlineECouponDelta);

    // aSaveAll (a change set, or null) with one more row per delta of aRows that is not
    // null, in their order; null when the result has no row.
    static OleVariant AppendTables(const OleVariant& aSaveAll,
                                   const QList<std::pair<QString, OleVariant>>& aRows);

    // The shared data module registers its cdsSave here (not owned; nullptr to clear).
    static void SetSaveDataSet(TClientDataSet* cdsSave);
};

// The one-row delta of the user operation log that the user windows send along
// with their own changes; aTableName is not written into it.
OleVariant BuildUserLogDelta(const QString& aTableName, const QString& aUserName,
                             const QString& aOperation, const QString& aRemark);
