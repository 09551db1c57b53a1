#include "DyeBurnRuleClient.h"

#include "methods/DyeBurnRuleMethods.h"

QString TDyeBurnRuleClient::ServerClassName() const
{
    return TDyeBurnRule::Class.toString();
}

OleVariant TDyeBurnRuleClient::GetRizivByBetweenDate(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aShopID)
{
    return call(TDyeBurnRule::GetRizivByBetweenDate, aStartDate, aEndDate, aShopID);
}
