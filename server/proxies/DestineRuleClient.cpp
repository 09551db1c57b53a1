#include "DestineRuleClient.h"

#include "methods/DestineRuleMethods.h"

OleVariant TDestineRuleClient::GetOneDayDataByCurTime(const QString& aStartDateTime,
                                                      const QString& aEndDateTime,
                                                      const QString& aShopID)
{
    return call(TDestineRule::GetOneDayDataByCurTime, aStartDateTime, aEndDateTime, aShopID);
}

QString TDestineRuleClient::ServerClassName() const
{
    return TDestineRule::Class.toString();
}
