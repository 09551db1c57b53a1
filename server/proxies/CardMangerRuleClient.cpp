#include "CardMangerRuleClient.h"

#include "methods/CardMangerRuleMethods.h"

QString TCardMangerRuleClient::ServerClassName() const
{
    return TCardMangerRule::Class.toString();
}

OleVariant TCardMangerRuleClient::GetCardDataByID(const QString& aID)
{
    return call(TCardMangerRule::GetCardDataByID, aID);
}

OleVariant TCardMangerRuleClient::GetByShop(const QString& aShopID)
{
    return call(TCardMangerRule::GetByShop, aShopID);
}

bool TCardMangerRuleClient::CheckInternalCardID(const QString& aID)
{
    return call(TCardMangerRule::CheckInternalCardID, aID);
}

void TCardMangerRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TCardMangerRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TCardMangerRuleClient::GetPassWordByShop(const QString& aShopID)
{
    return call(TCardMangerRule::GetPassWordByShop, aShopID);
}

OleVariant TCardMangerRuleClient::GetVByShop(const QString& aShopID)
{
    return call(TCardMangerRule::GetVByShop, aShopID);
}
