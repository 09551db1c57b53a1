#include "ExpensesRuleClient.h"

#include "methods/ExpensesRuleMethods.h"

QString TExpensesRuleClient::ServerClassName() const
{
    return TExpensesRule::Class.toString();
}

OleVariant TExpensesRuleClient::GetRizivDataByAwoke(const QString& aShopID, int aDay)
{
    return call(TExpensesRule::GetRizivDataByAwoke, aShopID, aDay);
}
