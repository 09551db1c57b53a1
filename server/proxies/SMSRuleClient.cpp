#include "SMSRuleClient.h"

#include "methods/SMSRuleMethods.h"

QString TSMSRuleClient::ServerClassName() const
{
    return TSMSRule::Class.toString();
}

OleVariant TSMSRuleClient::GetVMonthFeeByDateTime(const QString& aStartDate,
                                                  const QString& aEndDate, const QString& aShopID)
{
    return call(TSMSRule::GetVMonthFeeByDateTime, aStartDate, aEndDate, aShopID);
}

OleVariant TSMSRuleClient::GetVMonthFeeByClientID(const QString& aStartDate,
                                                  const QString& aEndDate, const QString& aClientID)
{
    return call(TSMSRule::GetVMonthFeeByClientID, aStartDate, aEndDate, aClientID);
}

void TSMSRuleClient::Save(const OleVariant& aDelta, const OleVariant& aClientDelta,
                          int& oErrorCount, QString& oMessage)
{
    call(TSMSRule::Save, aDelta, aClientDelta, oErrorCount, oMessage);
}

bool TSMSRuleClient::DeleteByAutoID(int aAutoID, const OleVariant& aDelta, QString& oMessage)
{
    return call(TSMSRule::DeleteByAutoID, aAutoID, aDelta, oMessage);
}

OleVariant TSMSRuleClient::GetMaxMonthFeeDataByClientID(const QString& aClient, int aAutoID)
{
    return call(TSMSRule::GetMaxMonthFeeDataByClientID, aClient, aAutoID);
}

OleVariant TSMSRuleClient::GetMonthFeeTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aShopID)
{
    return call(TSMSRule::GetMonthFeeTotalInfo, aStartDate, aEndDate, aShopID);
}

OleVariant TSMSRuleClient::GetSMSMonthFeeInfo(const QString& aStartDate, const QString& aEndDate,
                                              const QString& aStartTime, const QString& aEndTime,
                                              const QString& aShopID)
{
    return call(TSMSRule::GetSMSMonthFeeInfo, aStartDate, aEndDate, aStartTime, aEndTime, aShopID);
}
