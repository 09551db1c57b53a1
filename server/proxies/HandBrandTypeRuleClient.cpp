#include "HandBrandTypeRuleClient.h"

OleVariant THandBrandTypeRuleClient::GetByShopID(const QString& aShopID)
{
    return call<OleVariant>(u"GetByShopID", in(aShopID));
}
