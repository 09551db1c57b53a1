#include "RoomRuleClient.h"

OleVariant TRoomRuleClient::GetByShopID(const QString& aShopID)
{
    return call<OleVariant>(u"GetByShopID", in(aShopID));
}

OleVariant TRoomRuleClient::GetRoomCostType(const QString& aShopID)
{
    return call<OleVariant>(u"GetRoomCostType", in(aShopID));
}

OleVariant TRoomRuleClient::GetAllCall(const QString& aShopId)
{
    return call<OleVariant>(u"GetAllCall", in(aShopId));
}

OleVariant TRoomRuleClient::GetRoomArea(const QString& aShopID)
{
    return call<OleVariant>(u"GetRoomArea", in(aShopID));
}
