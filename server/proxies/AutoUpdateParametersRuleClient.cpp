#include "AutoUpdateParametersRuleClient.h"

#include "methods/AutoUpdateParametersRuleMethods.h"

QString TAutoUpdateParametersRuleClient::ServerClassName() const
{
    return TAutoUpdateParametersRule::Class.toString();
}

QString TAutoUpdateParametersRuleClient::SetParameterIsUpdate(const QString& aShopID,
                                                              const QString& aProjectName,
                                                              bool aIsUpdate)
{
    return call(TAutoUpdateParametersRule::SetParameterIsUpdate, aShopID, aProjectName, aIsUpdate);
}
