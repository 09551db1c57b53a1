/*
 * Reads worker dimission records by date span or by number, and deletes or saves them on the
 * server. DeleteByAutoID answers with a bool and a message, Save with an error count and a
 * message.
 */
#include "WorkerDimissionRuleClient.h"

#include "methods/WorkerDimissionRuleMethods.h"

QString TWorkerDimissionRuleClient::ServerClassName() const
{
    return TWorkerDimissionRule::Class.toString();
}

OleVariant TWorkerDimissionRuleClient::GetBetweenDate(const QString& aStartDate,
                                                      const QString& aEndDate)
{
    return call(TWorkerDimissionRule::GetBetweenDate, aStartDate, aEndDate);
}

OleVariant TWorkerDimissionRuleClient::GetAwokeBetweenDate(const QString& aStartDate,
                                                           const QString& aEndDate)
{
    return call(TWorkerDimissionRule::GetAwokeBetweenDate, aStartDate, aEndDate);
}

OleVariant TWorkerDimissionRuleClient::GetByAutoID(int aAutoID)
{
    return call(TWorkerDimissionRule::GetByAutoID, aAutoID);
}

bool TWorkerDimissionRuleClient::DeleteByAutoID(int aAutoID, QString& oMessage)
{
    return call(TWorkerDimissionRule::DeleteByAutoID, aAutoID, oMessage);
}

// Two deltas travel in one call, the dimission rows first and the worker rows second. They share a
// type, so only their order tells them apart.
void TWorkerDimissionRuleClient::Save(const OleVariant& aDelta, const OleVariant& aWokerDelta,
                                      int& oErrorCount, QString& oMessage)
{
    call(TWorkerDimissionRule::Save, aDelta, aWokerDelta, oErrorCount, oMessage);
}
