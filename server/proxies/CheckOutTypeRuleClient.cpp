/*
 * Passes the requests for payment kinds to the server class TCheckOutTypeRule; the three queries
 * take no arguments and differ solely in the server method they name, while Save hands over a
 * change set and two result references.
 */
#include "CheckOutTypeRuleClient.h"

#include "methods/CheckOutTypeRuleMethods.h"

QString TCheckOutTypeRuleClient::ServerClassName() const
{
    return TCheckOutTypeRule::Class.toString();
}

OleVariant TCheckOutTypeRuleClient::GetAll()
{
    return call(TCheckOutTypeRule::GetAll);
}

void TCheckOutTypeRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TCheckOutTypeRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TCheckOutTypeRuleClient::GetSupplentCheckoutType()
{
    return call(TCheckOutTypeRule::GetSupplentCheckoutType);
}

OleVariant TCheckOutTypeRuleClient::GetCheckoutCheckoutType()
{
    return call(TCheckOutTypeRule::GetCheckoutCheckoutType);
}
