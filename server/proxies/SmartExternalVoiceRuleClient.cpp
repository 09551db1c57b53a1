/*
 * Relays the read by shop and the save of the external voice programme to TSmartExternalVoiceRule;
 * the error count and message travel back through the caller's variables.
 */
#include "SmartExternalVoiceRuleClient.h"

#include "methods/SmartExternalVoiceRuleMethods.h"

QString TSmartExternalVoiceRuleClient::ServerClassName() const
{
    return TSmartExternalVoiceRule::Class.toString();
}

OleVariant TSmartExternalVoiceRuleClient::GetAll(const QString& aShopId)
{
    return call(TSmartExternalVoiceRule::GetAll, aShopId);
}

void TSmartExternalVoiceRuleClient::Save(const OleVariant& aDelta, int& oErrorCount,
                                         QString& oMessage)
{
    call(TSmartExternalVoiceRule::Save, aDelta, oErrorCount, oMessage);
}
