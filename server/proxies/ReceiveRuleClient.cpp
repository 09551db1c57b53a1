#include "ReceiveRuleClient.h"

#include "methods/ReceiveRuleMethods.h"

OleVariant TReceiveRuleClient::GetNotCheckOutHandBrand(const QString& aShopID,
                                                       const QString& aHandBrandID)
{
    return call(TReceiveRule::GetNotCheckOutHandBrand, aShopID, aHandBrandID);
}

QString TReceiveRuleClient::ServerClassName() const
{
    return TReceiveRule::Class.toString();
}
