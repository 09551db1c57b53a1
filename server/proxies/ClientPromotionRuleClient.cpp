/*
 * Passes the recharge-promotion requests to the server class TClientPromotionRule: the schemes
 * travel as OleVariant data in both directions, and one query returns a plain number for a shop.
 */
#include "ClientPromotionRuleClient.h"

#include "methods/ClientPromotionRuleMethods.h"

QString TClientPromotionRuleClient::ServerClassName() const
{
    return TClientPromotionRule::Class.toString();
}

OleVariant TClientPromotionRuleClient::GetData()
{
    return call(TClientPromotionRule::GetData);
}

int TClientPromotionRuleClient::GetRizivPromotion(const QString& aShopID)
{
    return call(TClientPromotionRule::GetRizivPromotion, aShopID);
}

void TClientPromotionRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TClientPromotionRule::Save, aDelta, oErrorCount, oMessage);
}
