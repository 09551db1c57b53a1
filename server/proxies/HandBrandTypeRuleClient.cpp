#include "HandBrandTypeRuleClient.h"

#include "methods/HandBrandTypeRuleMethods.h"

OleVariant THandBrandTypeRuleClient::GetByShopID(const QString& aShopID)
{
    return call(THandBrandTypeRule::GetByShopID, aShopID);
}

QString THandBrandTypeRuleClient::ServerClassName() const
{
    return THandBrandTypeRule::Class.toString();
}
