#include "WorkerRuleClient.h"

OleVariant TWorkerRuleClient::GetAllNatural(bool aIsReGet)
{
    return call<OleVariant>(u"GetAllNatural", in(aIsReGet));
}

OleVariant TWorkerRuleClient::GetVNaturalByShopID(const QString& aShopID)
{
    return call<OleVariant>(u"GetVNaturalByShopID", in(aShopID));
}

OleVariant TWorkerRuleClient::GetNaturalByShopID(const QString& aShopID)
{
    return call<OleVariant>(u"GetNaturalByShopID", in(aShopID));
}

OleVariant TWorkerRuleClient::GetWorkerList(bool aIsReGet)
{
    return call<OleVariant>(u"GetWorkerList", in(aIsReGet));
}

OleVariant TWorkerRuleClient::GetVAllNatural(bool aIsReGet)
{
    return call<OleVariant>(u"GetVAllNatural", in(aIsReGet));
}

OleVariant TWorkerRuleClient::GetStartWorkingDataByShop(const QString& aShopID)
{
    return call<OleVariant>(u"GetStartWorkingDataByShop", in(aShopID));
}
