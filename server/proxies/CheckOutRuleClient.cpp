#include "CheckOutRuleClient.h"

#include "methods/CheckOutRuleMethods.h"

OleVariant TCheckOutRuleClient::GetByID(const QString& aID)
{
    return call(TCheckOutRule::GetByID, aID);
}

TDateTime TCheckOutRuleClient::GetLastCheckOutDateTime(const QString& aShopID)
{
    return call(TCheckOutRule::GetLastCheckOutDateTime, aShopID);
}

QString TCheckOutRuleClient::ServerClassName() const
{
    return TCheckOutRule::Class.toString();
}
