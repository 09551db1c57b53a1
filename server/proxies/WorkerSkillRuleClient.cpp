#include "WorkerSkillRuleClient.h"

#include "methods/WorkerSkillRuleMethods.h"

OleVariant TWorkerSkillRuleClient::GetByShopId(const QString& aShopId)
{
    return call(TWorkerSkillRule::GetByShopId, aShopId);
}

QString TWorkerSkillRuleClient::ServerClassName() const
{
    return TWorkerSkillRule::Class.toString();
}
