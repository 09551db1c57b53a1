#include "CheckOutRuleClient.h"

#include "methods/CheckOutRuleMethods.h"

TDateTime TCheckOutRuleClient::GetLastCheckOutDateTime(const QString& aShopID)
{
    return call(TCheckOutRule::GetLastCheckOutDateTime, aShopID);
}

QString TCheckOutRuleClient::ServerClassName() const
{
    return TCheckOutRule::Class.toString();
}
