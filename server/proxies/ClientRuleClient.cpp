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

OleVariant TClientRuleClient::GetByID(const QString& aID)
{
    return call(TClientRule::GetByID, aID);
}

OleVariant TClientRuleClient::GetMemberByTimeByID(const QString& aID)
{
    return call(TClientRule::GetMemberByTimeByID, aID);
}

OleVariant TClientRuleClient::GetMonthFeeDataByShopID(const QString& aShopID)
{
    return call(TClientRule::GetMonthFeeDataByShopID, aShopID);
}

QString TClientRuleClient::ServerClassName() const
{
    return TClientRule::Class.toString();
}
