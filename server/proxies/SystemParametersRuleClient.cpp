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

QString TSystemParametersRuleClient::GetOne(const QString& aKey)
{
    return call(TSystemParametersRule::GetOne, aKey);
}

OleVariant TSystemParametersRuleClient::GetType()
{
    return call(TSystemParametersRule::GetType);
}

void TSystemParametersRuleClient::Save(const OleVariant& aDelta, int& oErrorCount,
                                       QString& oMessage)
{
    call(TSystemParametersRule::Save, aDelta, oErrorCount, oMessage);
}
