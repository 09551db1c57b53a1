#include "ScheduleRuleClient.h"

OleVariant TScheduleRuleClient::GetAllTime(const QString& aShopId)
{
    return call<OleVariant>(u"GetAllTime", in(aShopId));
}

OleVariant TScheduleRuleClient::GetAll(const QString& aShopId)
{
    return call<OleVariant>(u"GetAll", in(aShopId));
}
