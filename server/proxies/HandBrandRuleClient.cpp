#include "HandBrandRuleClient.h"

#include "methods/HandBrandRuleMethods.h"

OleVariant THandBrandRuleClient::GetByShopIDForSearch(const QString& aShopID)
{
    return call(THandBrandRule::GetByShopIDForSearch, aShopID);
}

OleVariant THandBrandRuleClient::GetByShopIDForShow(const QString& aShopID)
{
    return call(THandBrandRule::GetByShopIDForShow, aShopID);
}

OleVariant THandBrandRuleClient::GetByID(const QString& aID)
{
    return call(THandBrandRule::GetByID, aID);
}

OleVariant THandBrandRuleClient::GetByShowID(const QString& aShowID, const QString& aShopID)
{
    return call(THandBrandRule::GetByShowID, aShowID, aShopID);
}

void THandBrandRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(THandBrandRule::Save, aDelta, oErrorCount, oMessage);
}

QString THandBrandRuleClient::ServerClassName() const
{
    return THandBrandRule::Class.toString();
}
