/*
 * Relays two pairs of calls to TSoundRule, a read by shop and a save for the sounds and the same
 * for the play sounds; the outcome of a save arrives in the caller's variables.
 */
#include "SoundRuleClient.h"

#include "methods/SoundRuleMethods.h"

OleVariant TSoundRuleClient::GetAll(const QString& aShopId)
{
    return call(TSoundRule::GetAll, aShopId);
}

OleVariant TSoundRuleClient::GetAllPlaySound(const QString& aShopId)
{
    return call(TSoundRule::GetAllPlaySound, aShopId);
}

QString TSoundRuleClient::ServerClassName() const
{
    return TSoundRule::Class.toString();
}

void TSoundRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TSoundRule::Save, aDelta, oErrorCount, oMessage);
}

void TSoundRuleClient::SavePlaySound(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TSoundRule::SavePlaySound, aDelta, oErrorCount, oMessage);
}
