#include "SatisfyCardRuleClient.h"

#include "methods/SatisfyCardRuleMethods.h"

OleVariant TSatisfyCardRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TSatisfyCardRule::GetByShopID, aShopID);
}

QString TSatisfyCardRuleClient::ServerClassName() const
{
    return TSatisfyCardRule::Class.toString();
}
