#include "SwitchRuleClient.h"

OleVariant TSwitchRuleClient::GetAll(const QString& aShopId)
{
    return call<OleVariant>(u"GetAll", in(aShopId));
}

OleVariant TSwitchRuleClient::GetAllPlaySwitch(const QString& aShopId)
{
    return call<OleVariant>(u"GetAllPlaySwitch", in(aShopId));
}

OleVariant TSwitchRuleClient::GetAllSwitchState(const QString& aShopId)
{
    return call<OleVariant>(u"GetAllSwitchState", in(aShopId));
}
