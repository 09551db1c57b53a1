#include "ScheduleRuleClient.h"

#include "methods/ScheduleRuleMethods.h"

OleVariant TScheduleRuleClient::GetAllTime(const QString& aShopId)
{
    return call(TScheduleRule::GetAllTime, aShopId);
}

OleVariant TScheduleRuleClient::GetAll(const QString& aShopId)
{
    return call(TScheduleRule::GetAll, aShopId);
}

QString TScheduleRuleClient::ServerClassName() const
{
    return TScheduleRule::Class.toString();
}
