#include "SmartMessageRuleClient.h"

#include "methods/SmartMessageRuleMethods.h"

QString TSmartMessageRuleClient::ServerClassName() const
{
    return TSmartMessageRule::Class.toString();
}

void TSmartMessageRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TSmartMessageRule::Save, aDelta, oErrorCount, oMessage);
}
