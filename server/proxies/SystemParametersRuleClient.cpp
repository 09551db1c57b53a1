#include "SystemParametersRuleClient.h"

#include "methods/SystemParametersRuleMethods.h"

OleVariant TSystemParametersRuleClient::GetAll(bool aIsReGet)
{
    return call(TSystemParametersRule::GetAll, aIsReGet);
}

QString TSystemParametersRuleClient::ServerClassName() const
{
    return TSystemParametersRule::Class.toString();
}
