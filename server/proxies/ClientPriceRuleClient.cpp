#include "ClientPriceRuleClient.h"

OleVariant TClientPriceRuleClient::GetVClientPrice(const QString& aShopID)
{
    return call<OleVariant>(u"GetVClientPrice", in(aShopID));
}
