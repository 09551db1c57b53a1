#include "CheckOutTypeRuleClient.h"

#include "methods/CheckOutTypeRuleMethods.h"

OleVariant TCheckOutTypeRuleClient::GetSupplentCheckoutType()
{
    return call(TCheckOutTypeRule::GetSupplentCheckoutType);
}

OleVariant TCheckOutTypeRuleClient::GetCheckoutCheckoutType()
{
    return call(TCheckOutTypeRule::GetCheckoutCheckoutType);
}

QString TCheckOutTypeRuleClient::ServerClassName() const
{
    return TCheckOutTypeRule::Class.toString();
}
