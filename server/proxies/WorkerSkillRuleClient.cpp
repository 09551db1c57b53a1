#include "WorkerSkillRuleClient.h"

OleVariant TWorkerSkillRuleClient::GetByShopId(const QString& aShopId)
{
    return call<OleVariant>(u"GetByShopId", in(aShopId));
}
