#include "DayLockRuleClient.h"

OleVariant TDayLockRuleClient::GetWorkablenessDateTime(const QString& aShopID)
{
    return call<OleVariant>(u"GetWorkablenessDateTime", in(aShopID));
}

OleVariant TDayLockRuleClient::GetDayLockDateTime(const QString& aShopID)
{
    return call<OleVariant>(u"GetDayLockDateTime", in(aShopID));
}
