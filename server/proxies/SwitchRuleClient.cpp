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

void TSwitchRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TSwitchRule::Save, aDelta, oErrorCount, oMessage);
}

void TSwitchRuleClient::SavePlaySwitch(const OleVariant& aDelta, int& oErrorCount,
                                       QString& oMessage)
{
    call(TSwitchRule::SavePlaySwitch, aDelta, oErrorCount, oMessage);
}

bool TSwitchRuleClient::UpdateSwitchState(const QString& aAddress, const QString& aState,
                                          const QString& aShopID)
{
    return call(TSwitchRule::UpdateSwitchState, aAddress, aState, aShopID);
}
