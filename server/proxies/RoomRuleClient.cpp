#include "RoomRuleClient.h"

#include "methods/RoomRuleMethods.h"

OleVariant TRoomRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TRoomRule::GetByShopID, aShopID);
}

OleVariant TRoomRuleClient::GetRoomCostType(const QString& aShopID)
{
    return call(TRoomRule::GetRoomCostType, aShopID);
}

OleVariant TRoomRuleClient::GetAllCall(const QString& aShopId)
{
    return call(TRoomRule::GetAllCall, aShopId);
}

OleVariant TRoomRuleClient::GetRoomArea(const QString& aShopID)
{
    return call(TRoomRule::GetRoomArea, aShopID);
}

QString TRoomRuleClient::ServerClassName() const
{
    return TRoomRule::Class.toString();
}
