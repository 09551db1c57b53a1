#include "RemindSchemeRuleClient.h"

OleVariant TRemindSchemeRuleClient::GetByShopID(const QString& aShopID)
{
    return call<OleVariant>(u"GetByShopID", in(aShopID));
}
