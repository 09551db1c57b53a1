#include "ReceiveRuleClient.h"

OleVariant TReceiveRuleClient::GetNotCheckOutHandBrand(const QString& aShopID,
                                                      const QString& aHandBrandID)
{
    return call<OleVariant>(u"GetNotCheckOutHandBrand", in(aShopID), in(aHandBrandID));
}
