#include "WorkerQueueParameterRuleClient.h"

OleVariant TWorkerQueueParameterRuleClient::GetByShopID(const QString& aShopID)
{
    return call<OleVariant>(u"GetByShopID", in(aShopID));
}

void TWorkerQueueParameterRuleClient::InitWorkerQueueByShopID(const QString& aShopID)
{
    call(u"InitWorkerQueueByShopID", in(aShopID));
}

QString TWorkerQueueParameterRuleClient::GetLastSynDateTime(const QString& aShopID)
{
    return call<QString>(u"GetLastSynDateTime", in(aShopID));
}
