#include "RoomStateRuleClient.h"

#include "methods/RoomStateRuleMethods.h"

QString TRoomStateRuleClient::GenHandBrandJson(const QString& pvShopID)
{
    return call(TRoomStateRule::GenHandBrandJson, pvShopID);
}

QString TRoomStateRuleClient::GetHandBrandJson(const QString& pvShopID)
{
    return call(TRoomStateRule::GetHandBrandJson, pvShopID);
}

void TRoomStateRuleClient::GenWorkerStateJson(const QString& pvShopID)
{
    call(TRoomStateRule::GenWorkerStateJson, pvShopID);
}

OleVariant TRoomStateRuleClient::GenHandBrandData(const QString& pvShopID)
{
    return call(TRoomStateRule::GenHandBrandData, pvShopID);
}

TParams TRoomStateRuleClient::GetRoomForShow(const QString& pvShopID)
{
    return call(TRoomStateRule::GetRoomForShow, pvShopID);
}

TParams TRoomStateRuleClient::GetOnlyRoomForShow(const QString& pvShopID)
{
    return call(TRoomStateRule::GetOnlyRoomForShow, pvShopID);
}

QString TRoomStateRuleClient::ServerClassName() const
{
    return TRoomStateRule::Class.toString();
}
