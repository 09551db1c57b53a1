#include "RemindSchemeRuleClient.h"

#include "methods/RemindSchemeRuleMethods.h"

OleVariant TRemindSchemeRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TRemindSchemeRule::GetByShopID, aShopID);
}

QString TRemindSchemeRuleClient::ServerClassName() const
{
    return TRemindSchemeRule::Class.toString();
}
