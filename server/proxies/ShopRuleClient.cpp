#include "ShopRuleClient.h"

OleVariant TShopRuleClient::GetByShopID(const QString& aShopID)
{
    return call<OleVariant>(u"GetByShopID", in(aShopID));
}

OleVariant TShopRuleClient::GetAll(bool aIsReGet)
{
    return call<OleVariant>(u"GetAll", in(aIsReGet));
}
