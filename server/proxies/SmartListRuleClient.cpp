#include "SmartListRuleClient.h"

OleVariant TSmartListRuleClient::GetAll(const QString& aShopID)
{
    return call<OleVariant>(u"GetAll", in(aShopID));
}
