#include "ExpensesRuleClient.h"

#include "methods/ExpensesRuleMethods.h"

QString TExpensesRuleClient::ServerClassName() const
{
    return TExpensesRule::Class.toString();
}

OleVariant TExpensesRuleClient::GetDataByWorkerID(const QString& aWorkerID,
                                                  const QString& aStartDate,
                                                  const QString& aEndDate)
{
    return call(TExpensesRule::GetDataByWorkerID, aWorkerID, aStartDate, aEndDate);
}

OleVariant TExpensesRuleClient::GetDataByAutoID(int aAutoID)
{
    return call(TExpensesRule::GetDataByAutoID, aAutoID);
}

OleVariant TExpensesRuleClient::GetDataByShopID(const QString& aShopID, const QString& aStartDate,
                                                const QString& aEndDate)
{
    return call(TExpensesRule::GetDataByShopID, aShopID, aStartDate, aEndDate);
}

OleVariant TExpensesRuleClient::GetDataByAwoke(const QString& aShopID, int aDay)
{
    return call(TExpensesRule::GetDataByAwoke, aShopID, aDay);
}

OleVariant TExpensesRuleClient::GetRizivDataByAwoke(const QString& aShopID, int aDay)
{
    return call(TExpensesRule::GetRizivDataByAwoke, aShopID, aDay);
}

bool TExpensesRuleClient::DelDataByAutoID(int aAutoID)
{
    return call(TExpensesRule::DelDataByAutoID, aAutoID);
}

bool TExpensesRuleClient::DelDataByDate(const QString& aStartDate, const QString& aEndDate)
{
    return call(TExpensesRule::DelDataByDate, aStartDate, aEndDate);
}

void TExpensesRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TExpensesRule::Save, aDelta, oErrorCount, oMessage);
}
