#include "CheckOutTypeRuleClient.h"

OleVariant TCheckOutTypeRuleClient::GetSupplentCheckoutType()
{
    return call<OleVariant>(u"GetSupplentCheckoutType");
}

OleVariant TCheckOutTypeRuleClient::GetCheckoutCheckoutType()
{
    return call<OleVariant>(u"GetCheckoutCheckoutType");
}
