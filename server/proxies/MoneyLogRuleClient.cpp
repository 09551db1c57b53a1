#include "MoneyLogRuleClient.h"

#include "methods/MoneyLogRuleMethods.h"

QString TMoneyLogRuleClient::ServerClassName() const
{
    return TMoneyLogRule::Class.toString();
}

OleVariant TMoneyLogRuleClient::GetLogByDateTimeWithMemberID(TDateTime aStartTime,
                                                             TDateTime aEndTime, const QString& aID)
{
    return call(TMoneyLogRule::GetLogByDateTimeWithMemberID, aStartTime, aEndTime, aID);
}

void TMoneyLogRuleClient::SaveData(const OleVariant& aMoneyLogDelta, int& oErrorCount,
                                   QString& oMessage)
{
    call(TMoneyLogRule::SaveData, aMoneyLogDelta, oErrorCount, oMessage);
}

bool TMoneyLogRuleClient::DeleteDataByClientID(const QString& aClientID, QString& oMessage)
{
    return call(TMoneyLogRule::DeleteDataByClientID, aClientID, oMessage);
}

bool TMoneyLogRuleClient::CheckMoneyLogByPayIDAndClientID(const QString& pvPayID,
                                                          const QString& pvClientID,
                                                          Currency pvMoney)
{
    return call(TMoneyLogRule::CheckMoneyLogByPayIDAndClientID, pvPayID, pvClientID, pvMoney);
}
