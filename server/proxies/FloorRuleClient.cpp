#include "FloorRuleClient.h"

OleVariant TFloorRuleClient::GetByShopID(const QString& aShopID)
{
    return call<OleVariant>(u"GetByShopID", in(aShopID));
}
