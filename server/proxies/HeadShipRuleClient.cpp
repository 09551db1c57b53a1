#include "HeadShipRuleClient.h"

OleVariant THeadShipRuleClient::GetTraitAll(bool aIsReGet)
{
    return call<OleVariant>(u"GetTraitAll", in(aIsReGet));
}

OleVariant THeadShipRuleClient::GetPlusAll(const QString& aShopId)
{
    return call<OleVariant>(u"GetPlusAll", in(aShopId));
}

OleVariant THeadShipRuleClient::GetHeadShipMixedAll(const QString& aShopId)
{
    return call<OleVariant>(u"GetHeadShipMixedAll", in(aShopId));
}

OleVariant THeadShipRuleClient::GetAllMinisterHeadShip(const QString& aShopId)
{
    return call<OleVariant>(u"GetAllMinisterHeadShip", in(aShopId));
}

OleVariant THeadShipRuleClient::GetByQueue(bool IsAll, bool aIfAll)
{
    return call<OleVariant>(u"GetByQueue", in(IsAll), in(aIfAll));
}
