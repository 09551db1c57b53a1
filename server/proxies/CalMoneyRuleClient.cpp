#include "CalMoneyRuleClient.h"

OleVariant TCalMoneyRuleClient::GetParameterListData()
{
    return call<OleVariant>(u"GetParameterListData");
}

OleVariant TCalMoneyRuleClient::GetFunctionDataForRun(const QString& aShopID)
{
    return call<OleVariant>(u"GetFunctionDataForRun", in(aShopID));
}
