/*
 * Forwards the read by shop and the save of a change set to THandBrandTypeRule through the
 * inherited call, keeping no data in between.
 */
#include "HandBrandTypeRuleClient.h"

#include "methods/HandBrandTypeRuleMethods.h"

OleVariant THandBrandTypeRuleClient::GetByShopID(const QString& aShopID)
{
    return call(THandBrandTypeRule::GetByShopID, aShopID);
}

void THandBrandTypeRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(THandBrandTypeRule::Save, aDelta, oErrorCount, oMessage);
}

QString THandBrandTypeRuleClient::ServerClassName() const
{
    return THandBrandTypeRule::Class.toString();
}
