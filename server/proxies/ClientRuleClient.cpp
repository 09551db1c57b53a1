#include "ClientRuleClient.h"

OleVariant TClientRuleClient::GetAllCabinetByShopId(const QString& aShopId)
{
    return call<OleVariant>(u"GetAllCabinetByShopId", in(aShopId));
}

OleVariant TClientRuleClient::GetCancostmoneyByID(const QString& aID)
{
    return call<OleVariant>(u"GetCancostmoneyByID", in(aID));
}
