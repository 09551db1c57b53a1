#include "ClientPriceRuleClient.h"

#include "methods/ClientPriceRuleMethods.h"

OleVariant TClientPriceRuleClient::GetVClientPrice(const QString& aShopID)
{
    return call(TClientPriceRule::GetVClientPrice, aShopID);
}

QString TClientPriceRuleClient::ServerClassName() const
{
    return TClientPriceRule::Class.toString();
}
