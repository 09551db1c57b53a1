/*
 * Fetches the image data of one worker and saves a delta of it, with the outcome of a save left in
 * oErrorCount and oMessage.
 */
#include "WorkerImageRuleClient.h"

#include "methods/WorkerImageRuleMethods.h"

QString TWorkerImageRuleClient::ServerClassName() const
{
    return TWorkerImageRule::Class.toString();
}

OleVariant TWorkerImageRuleClient::GetByWorkerID(const QString& aWorkerID)
{
    return call(TWorkerImageRule::GetByWorkerID, aWorkerID);
}

void TWorkerImageRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TWorkerImageRule::Save, aDelta, oErrorCount, oMessage);
}
