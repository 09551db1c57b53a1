#include "WorkerRoomRuleClient.h"

#include "methods/WorkerRoomRuleMethods.h"

OleVariant TWorkerRoomRuleClient::GetWorkerRoomData(const QString& aShopID)
{
    return call(TWorkerRoomRule::GetWorkerRoomData, aShopID);
}

QString TWorkerRoomRuleClient::ServerClassName() const
{
    return TWorkerRoomRule::Class.toString();
}
