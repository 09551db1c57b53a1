#include "ClientPromotionRuleClient.h"

#include "methods/ClientPromotionRuleMethods.h"

QString TClientPromotionRuleClient::ServerClassName() const
{
    return TClientPromotionRule::Class.toString();
}

int TClientPromotionRuleClient::GetRizivPromotion(const QString& aShopID)
{
    return call(TClientPromotionRule::GetRizivPromotion, aShopID);
}
