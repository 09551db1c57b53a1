#include "PromotionRuleClient.h"

#include "methods/PromotionRuleMethods.h"

OleVariant TPromotionRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TPromotionRule::GetByShopID, aShopID);
}

QString TPromotionRuleClient::ServerClassName() const
{
    return TPromotionRule::Class.toString();
}
