#include "ClientRuleClient.h"

#include "methods/ClientRuleMethods.h"

OleVariant TClientRuleClient::GetAllCabinetByShopId(const QString& aShopId)
{
    return call(TClientRule::GetAllCabinetByShopId, aShopId);
}

OleVariant TClientRuleClient::GetCancostmoneyByID(const QString& aID)
{
    return call(TClientRule::GetCancostmoneyByID, aID);
}

QString TClientRuleClient::ServerClassName() const
{
    return TClientRule::Class.toString();
}
