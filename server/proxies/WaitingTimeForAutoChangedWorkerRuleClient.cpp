/*
 * Reads and saves two separate sets of data for a shop, each with its own pair of server methods:
 * GetData with Save, and GetAutoWorkerQueueTimeData with AutoWorkerQueueTimeSave. The saves return
 * nothing and report through oErrorCount and oErrorMsg.
 */
#include "WaitingTimeForAutoChangedWorkerRuleClient.h"

#include "methods/WaitingTimeForAutoChangedWorkerRuleMethods.h"

OleVariant TWaitingTimeForAutoChangedWorkerRuleClient::GetData(const QString& aShopID)
{
    return call(TWaitingTimeForAutoChangedWorkerRule::GetData, aShopID);
}

void TWaitingTimeForAutoChangedWorkerRuleClient::Save(const OleVariant& aDelta, int& oErrorCount,
                                                      QString& oErrorMsg)
{
    call(TWaitingTimeForAutoChangedWorkerRule::Save, aDelta, oErrorCount, oErrorMsg);
}

OleVariant
TWaitingTimeForAutoChangedWorkerRuleClient::GetAutoWorkerQueueTimeData(const QString& aShopID)
{
    return call(TWaitingTimeForAutoChangedWorkerRule::GetAutoWorkerQueueTimeData, aShopID);
}

// Has the same parameters as Save but calls another server method, so a delta made from
// GetAutoWorkerQueueTimeData rows belongs here and not in Save.
void TWaitingTimeForAutoChangedWorkerRuleClient::AutoWorkerQueueTimeSave(const OleVariant& aDelta,
                                                                         int& oErrorCount,
                                                                         QString& oErrorMsg)
{
    call(TWaitingTimeForAutoChangedWorkerRule::AutoWorkerQueueTimeSave, aDelta, oErrorCount,
         oErrorMsg);
}

QString TWaitingTimeForAutoChangedWorkerRuleClient::ServerClassName() const
{
    return TWaitingTimeForAutoChangedWorkerRule::Class.toString();
}
