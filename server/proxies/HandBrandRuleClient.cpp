#include "HandBrandRuleClient.h"

OleVariant THandBrandRuleClient::GetByShopIDForSearch(const QString& aShopID)
{
    return call<OleVariant>(u"GetByShopIDForSearch", in(aShopID));
}

OleVariant THandBrandRuleClient::GetByShopIDForShow(const QString& aShopID)
{
    return call<OleVariant>(u"GetByShopIDForShow", in(aShopID));
}

OleVariant THandBrandRuleClient::GetByID(const QString& aID)
{
    return call<OleVariant>(u"GetByID", in(aID));
}

OleVariant THandBrandRuleClient::GetByShowID(const QString& aShowID, const QString& aShopID)
{
    return call<OleVariant>(u"GetByShowID", in(aShowID), in(aShopID));
}

void THandBrandRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(u"Save", in(aDelta), out(oErrorCount), out(oMessage));
}
