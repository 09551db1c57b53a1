#include "CalMoneyRuleClient.h"

#include "methods/CalMoneyRuleMethods.h"

OleVariant TCalMoneyRuleClient::GetParameterListData()
{
    return call(TCalMoneyRule::GetParameterListData);
}

OleVariant TCalMoneyRuleClient::GetFunctionDataForRun(const QString& aShopID)
{
    return call(TCalMoneyRule::GetFunctionDataForRun, aShopID);
}

QString TCalMoneyRuleClient::ServerClassName() const
{
    return TCalMoneyRule::Class.toString();
}
