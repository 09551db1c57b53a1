#include "SmartMessageRuleClient.h"

#include "methods/SmartMessageRuleMethods.h"

QString TSmartMessageRuleClient::ServerClassName() const
{
    return TSmartMessageRule::Class.toString();
}

void TSmartMessageRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TSmartMessageRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TSmartMessageRuleClient::GetSmartLogByWorkerAndDate(const QString& aStartDate,
                                                               const QString& aEndDate,
                                                               const QString& aShopID,
                                                               const QString& aWorkerId)
{
    return call(TSmartMessageRule::GetSmartLogByWorkerAndDate, aStartDate, aEndDate, aShopID,
                aWorkerId);
}
