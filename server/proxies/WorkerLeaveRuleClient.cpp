#include "WorkerLeaveRuleClient.h"

#include "methods/WorkerLeaveRuleMethods.h"

QString TWorkerLeaveRuleClient::ServerClassName() const
{
    return TWorkerLeaveRule::Class.toString();
}

OleVariant TWorkerLeaveRuleClient::GetAwokeLeaveAwokeByDay(int aDay, const QString& aShopID)
{
    return call(TWorkerLeaveRule::GetAwokeLeaveAwokeByDay, aDay, aShopID);
}

bool TWorkerLeaveRuleClient::GetIsWorkerInLeave(const QString& aWorkerID)
{
    return call(TWorkerLeaveRule::GetIsWorkerInLeave, aWorkerID);
}
