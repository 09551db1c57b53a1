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

OleVariant TWorkerLeaveRuleClient::GetBetweenDate(const QString& aStartDate,
                                                  const QString& aEndDate, const QString& aShopID)
{
    return call(TWorkerLeaveRule::GetBetweenDate, aStartDate, aEndDate, aShopID);
}

bool TWorkerLeaveRuleClient::UpdateIsStop(int aAutoID)
{
    return call(TWorkerLeaveRule::UpdateIsStop, aAutoID);
}

bool TWorkerLeaveRuleClient::UpdateEedLeaveTime(int aAutoID)
{
    return call(TWorkerLeaveRule::UpdateEedLeaveTime, aAutoID);
}

OleVariant TWorkerLeaveRuleClient::GetUnLeaveByWorkerId(const QString& aWorkerId,
                                                        const QString& aShopId)
{
    return call(TWorkerLeaveRule::GetUnLeaveByWorkerId, aWorkerId, aShopId);
}
