/*
 * Relays the shop reads and the shop window's change set to TShopRule, each in a single call; this
 * class adds no fields or checks of its own.
 */
#include "ShopRuleClient.h"

#include "methods/ShopRuleMethods.h"

OleVariant TShopRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TShopRule::GetByShopID, aShopID);
}

OleVariant TShopRuleClient::GetAll(bool aIsReGet)
{
    return call(TShopRule::GetAll, aIsReGet);
}

QString TShopRuleClient::ServerClassName() const
{
    return TShopRule::Class.toString();
}

void TShopRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TShopRule::Save, aDelta, oErrorCount, oMessage);
}
