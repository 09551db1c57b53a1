#include "DisposeRuleClient.h"

#include "methods/DisposeRuleMethods.h"

OleVariant TDisposeRuleClient::GetCurDayNOScheduleData(const QString& aShopID)
{
    return call(TDisposeRule::GetCurDayNOScheduleData, aShopID);
}

OleVariant TDisposeRuleClient::GetByMonth(TDateTime aMonth, const QString& aShopId)
{
    return call(TDisposeRule::GetByMonth, aMonth, aShopId);
}

OleVariant TDisposeRuleClient::GetCustomByDateOnlyNewest(const QString& aDate,
                                                         const QString& aShopID)
{
    return call(TDisposeRule::GetCustomByDateOnlyNewest, aDate, aShopID);
}

QString TDisposeRuleClient::ServerClassName() const
{
    return TDisposeRule::Class.toString();
}
