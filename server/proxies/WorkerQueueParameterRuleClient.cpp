#include "WorkerQueueParameterRuleClient.h"

#include "methods/WorkerQueueParameterRuleMethods.h"

OleVariant TWorkerQueueParameterRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TWorkerQueueParameterRule::GetByShopID, aShopID);
}

void TWorkerQueueParameterRuleClient::InitWorkerQueueByShopID(const QString& aShopID)
{
    call(TWorkerQueueParameterRule::InitWorkerQueueByShopID, aShopID);
}

QString TWorkerQueueParameterRuleClient::GetLastSynDateTime(const QString& aShopID)
{
    return call(TWorkerQueueParameterRule::GetLastSynDateTime, aShopID);
}

QString TWorkerQueueParameterRuleClient::ServerClassName() const
{
    return TWorkerQueueParameterRule::Class.toString();
}
