#include "PromotionRuleClient.h"

#include "methods/PromotionRuleMethods.h"

OleVariant TPromotionRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TPromotionRule::GetByShopID, aShopID);
}

OleVariant TPromotionRuleClient::GetByDate(const QString& aDate, const QString& aShopID)
{
    return call(TPromotionRule::GetByDate, aDate, aShopID);
}

QString TPromotionRuleClient::ServerClassName() const
{
    return TPromotionRule::Class.toString();
}
