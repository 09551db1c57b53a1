#include "WorkerRoomRuleClient.h"

OleVariant TWorkerRoomRuleClient::GetWorkerRoomData(const QString& aShopID)
{
    return call<OleVariant>(u"GetWorkerRoomData", in(aShopID));
}
