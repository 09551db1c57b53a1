#include "SmartListRuleClient.h"

#include "methods/SmartListRuleMethods.h"

OleVariant TSmartListRuleClient::GetAll(const QString& aShopID)
{
    return call(TSmartListRule::GetAll, aShopID);
}

QString TSmartListRuleClient::ServerClassName() const
{
    return TSmartListRule::Class.toString();
}
