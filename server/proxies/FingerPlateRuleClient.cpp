#include "FingerPlateRuleClient.h"

#include "methods/FingerPlateRuleMethods.h"

OleVariant TFingerPlateRuleClient::GetLocalAll(const QString& aType, const QString& aShopID)
{
    return call(TFingerPlateRule::GetLocalAll, aType, aShopID);
}

QString TFingerPlateRuleClient::ServerClassName() const
{
    return TFingerPlateRule::Class.toString();
}
