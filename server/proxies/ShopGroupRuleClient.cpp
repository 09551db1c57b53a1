#include "ShopGroupRuleClient.h"

OleVariant TShopGroupRuleClient::GetAll(bool aIsReGet)
{
    return call<OleVariant>(u"GetAll", in(aIsReGet));
}

OleVariant TShopGroupRuleClient::GetAllDetail(bool aIsReGet)
{
    return call<OleVariant>(u"GetAllDetail", in(aIsReGet));
}
