#include "HeadShipRuleClient.h"

#include "methods/HeadShipRuleMethods.h"

OleVariant THeadShipRuleClient::GetTraitAll(bool aIsReGet)
{
    return call(THeadShipRule::GetTraitAll, aIsReGet);
}

OleVariant THeadShipRuleClient::GetPlusAll(const QString& aShopId)
{
    return call(THeadShipRule::GetPlusAll, aShopId);
}

OleVariant THeadShipRuleClient::GetHeadShipMixedAll(const QString& aShopId)
{
    return call(THeadShipRule::GetHeadShipMixedAll, aShopId);
}

OleVariant THeadShipRuleClient::GetAllMinisterHeadShip(const QString& aShopId)
{
    return call(THeadShipRule::GetAllMinisterHeadShip, aShopId);
}

OleVariant THeadShipRuleClient::GetByQueue(bool IsAll, bool aIfAll)
{
    return call(THeadShipRule::GetByQueue, IsAll, aIfAll);
}

QString THeadShipRuleClient::ServerClassName() const
{
    return THeadShipRule::Class.toString();
}
