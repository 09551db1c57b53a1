#include "FloorRuleClient.h"

#include "methods/FloorRuleMethods.h"

OleVariant TFloorRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TFloorRule::GetByShopID, aShopID);
}

QString TFloorRuleClient::ServerClassName() const
{
    return TFloorRule::Class.toString();
}
