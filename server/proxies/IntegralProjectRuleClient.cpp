/*
 * Reads the points scheme from the server class TIntegralProjectRule, either as a row or one
 * setting at a time, and saves changes to it. Each getter makes its own call and this class keeps
 * no copy of the values.
 */
#include "IntegralProjectRuleClient.h"

#include "methods/IntegralProjectRuleMethods.h"

OleVariant TIntegralProjectRuleClient::GetAll(bool aIsReGet)
{
    return call(TIntegralProjectRule::GetAll, aIsReGet);
}

void TIntegralProjectRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TIntegralProjectRule::Save, aDelta, oErrorCount, oMessage);
}

QString TIntegralProjectRuleClient::GetIntegralType()
{
    return call(TIntegralProjectRule::GetIntegralType);
}

Currency TIntegralProjectRuleClient::GetIntegralMoney()
{
    return call(TIntegralProjectRule::GetIntegralMoney);
}

bool TIntegralProjectRuleClient::GetIntegralMod()
{
    return call(TIntegralProjectRule::GetIntegralMod);
}

// Not interchangeable with GetIntegralMoney, though both return Currency. If that one gives 10,
// spending 200 yuan earns 20 points; if this one gives 100, those 20 points are worth 0.2 yuan.
Currency TIntegralProjectRuleClient::GetIntegralToMoney()
{
    return call(TIntegralProjectRule::GetIntegralToMoney);
}

Currency TIntegralProjectRuleClient::GetIntroducerFirstBonusRate()
{
    return call(TIntegralProjectRule::GetIntroducerFirstBonusRate);
}

Currency TIntegralProjectRuleClient::GetIntroducerBonusRate()
{
    return call(TIntegralProjectRule::GetIntroducerBonusRate);
}

Currency TIntegralProjectRuleClient::GetIntegralSupplementMoney()
{
    return call(TIntegralProjectRule::GetIntegralSupplementMoney);
}

QString TIntegralProjectRuleClient::ServerClassName() const
{
    return TIntegralProjectRule::Class.toString();
}
