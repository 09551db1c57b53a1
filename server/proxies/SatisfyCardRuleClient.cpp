#include "SatisfyCardRuleClient.h"

OleVariant TSatisfyCardRuleClient::GetByShopID(const QString& aShopID)
{
    return call<OleVariant>(u"GetByShopID", in(aShopID));
}
