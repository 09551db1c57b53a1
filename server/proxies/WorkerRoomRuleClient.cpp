/*
 * Reads a shop's worker room rows and saves changes to them, passing both requests to the server
 * through the inherited call().
 */
#include "WorkerRoomRuleClient.h"

#include "methods/WorkerRoomRuleMethods.h"

QString TWorkerRoomRuleClient::ServerClassName() const
{
    return TWorkerRoomRule::Class.toString();
}

OleVariant TWorkerRoomRuleClient::GetWorkerRoomData(const QString& aShopID)
{
    return call(TWorkerRoomRule::GetWorkerRoomData, aShopID);
}

void TWorkerRoomRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TWorkerRoomRule::Save, aDelta, oErrorCount, oMessage);
}
