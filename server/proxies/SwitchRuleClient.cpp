#include "SwitchRuleClient.h"

#include "methods/SwitchRuleMethods.h"

OleVariant TSwitchRuleClient::GetAll(const QString& aShopId)
{
    return call(TSwitchRule::GetAll, aShopId);
}

OleVariant TSwitchRuleClient::GetAllPlaySwitch(const QString& aShopId)
{
    return call(TSwitchRule::GetAllPlaySwitch, aShopId);
}

OleVariant TSwitchRuleClient::GetAllSwitchState(const QString& aShopId)
{
    return call(TSwitchRule::GetAllSwitchState, aShopId);
}

QString TSwitchRuleClient::ServerClassName() const
{
    return TSwitchRule::Class.toString();
}
