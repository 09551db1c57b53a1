#include "RFIDRuleClient.h"

#include "methods/RFIDRuleMethods.h"

OleVariant TRFIDRuleClient::GetAllNotCheckoutHandbrandLastPoint(const QString& aShopID)
{
    return call(TRFIDRule::GetAllNotCheckoutHandbrandLastPoint, aShopID);
}

QString TRFIDRuleClient::ServerClassName() const
{
    return TRFIDRule::Class.toString();
}
