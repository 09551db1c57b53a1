#include "ClientVisitRuleClient.h"

#include "methods/ClientVisitRuleMethods.h"

QString TClientVisitRuleClient::ServerClassName() const
{
    return TClientVisitRule::Class.toString();
}

OleVariant TClientVisitRuleClient::GetAwokeVByNextDateShopID(const QString& aDate,
                                                             const QString& aShopID)
{
    return call(TClientVisitRule::GetAwokeVByNextDateShopID, aDate, aShopID);
}
