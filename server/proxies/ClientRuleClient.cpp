#include "ClientRuleClient.h"

OleVariant TClientRuleClient::GetAllCabinetByShopId(const QString& aShopId)
{
    return call<OleVariant>(u"GetAllCabinetByShopId", in(aShopId));
}
