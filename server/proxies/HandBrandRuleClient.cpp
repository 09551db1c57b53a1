#include "HandBrandRuleClient.h"

OleVariant THandBrandRuleClient::GetByShopIDForSearch(const QString& aShopID)
{
    return call<OleVariant>(u"GetByShopIDForSearch", in(aShopID));
}

OleVariant THandBrandRuleClient::GetByShopIDForShow(const QString& aShopID)
{
    return call<OleVariant>(u"GetByShopIDForShow", in(aShopID));
}
