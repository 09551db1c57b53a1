#include "MicroPayRuleClient.h"

#include "methods/MicroPayRuleMethods.h"

QString TMicroPayRuleClient::ServerClassName() const
{
    return TMicroPayRule::Class.toString();
}

bool TMicroPayRuleClient::SetProcessID(const QString& aMicroPayID, const QString& aSupplementID,
                                       const QString& aCheckOutID)
{
    return call(TMicroPayRule::SetProcessID, aMicroPayID, aSupplementID, aCheckOutID);
}

bool TMicroPayRuleClient::CheckCheckoutIDIsRefund(const QString& aCheckOutID,
                                                  const QString& aShopID)
{
    return call(TMicroPayRule::CheckCheckoutIDIsRefund, aCheckOutID, aShopID);
}
