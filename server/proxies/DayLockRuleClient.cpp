#include "DayLockRuleClient.h"

#include "methods/DayLockRuleMethods.h"

OleVariant TDayLockRuleClient::GetWorkablenessDateTime(const QString& aShopID)
{
    return call(TDayLockRule::GetWorkablenessDateTime, aShopID);
}

OleVariant TDayLockRuleClient::GetDayLockDateTime(const QString& aShopID)
{
    return call(TDayLockRule::GetDayLockDateTime, aShopID);
}

QString TDayLockRuleClient::ServerClassName() const
{
    return TDayLockRule::Class.toString();
}
