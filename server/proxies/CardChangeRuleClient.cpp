#include "CardChangeRuleClient.h"

#include "methods/CardChangeRuleMethods.h"

QString TCardChangeRuleClient::ServerClassName() const
{
    return TCardChangeRule::Class.toString();
}

OleVariant TCardChangeRuleClient::GetAwokeBetweenDate(const QString& aStartDate,
                                                      const QString& aEndDate, int aDay,
                                                      const QString& aShopId)
{
    return call(TCardChangeRule::GetAwokeBetweenDate, aStartDate, aEndDate, aDay, aShopId);
}
