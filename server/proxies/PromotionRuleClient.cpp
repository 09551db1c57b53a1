#include "PromotionRuleClient.h"

OleVariant TPromotionRuleClient::GetByShopID(const QString& aShopID)
{
    return call<OleVariant>(u"GetByShopID", in(aShopID));
}
