#include "DisposeRuleClient.h"

#include "methods/DisposeRuleMethods.h"

OleVariant TDisposeRuleClient::GetCurDayNOScheduleData(const QString& aShopID)
{
    return call(TDisposeRule::GetCurDayNOScheduleData, aShopID);
}

QString TDisposeRuleClient::ServerClassName() const
{
    return TDisposeRule::Class.toString();
}
