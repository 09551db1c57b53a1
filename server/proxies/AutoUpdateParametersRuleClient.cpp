/*
 * Forwards the three parameter-update methods to call() with their TAutoUpdateParametersRule
 * descriptors, holding no state of its own.
 */
#include "AutoUpdateParametersRuleClient.h"

#include "methods/AutoUpdateParametersRuleMethods.h"

QString TAutoUpdateParametersRuleClient::ServerClassName() const
{
    return TAutoUpdateParametersRule::Class.toString();
}

// The result is a string, not a bool as in SetUpdateParameter, so it can't be tested as a plain
// success flag. aIsUpdate false withdraws the up-to-date mark for that one program.
QString TAutoUpdateParametersRuleClient::SetParameterIsUpdate(const QString& aShopID,
                                                              const QString& aProjectName,
                                                              bool aIsUpdate)
{
    return call(TAutoUpdateParametersRule::SetParameterIsUpdate, aShopID, aProjectName, aIsUpdate);
}

bool TAutoUpdateParametersRuleClient::SetUpdateParameter(const QString& aShopID)
{
    return call(TAutoUpdateParametersRule::SetUpdateParameter, aShopID);
}

OleVariant TAutoUpdateParametersRuleClient::GetParameterUpdateData(const QString& aShopID)
{
    return call(TAutoUpdateParametersRule::GetParameterUpdateData, aShopID);
}
