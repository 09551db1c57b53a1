/*
 * Sends the station's hortative and PK rule requests to the server class THortativeRule, one
 * inherited call per data method. Dates are passed on as the strings received, without parsing or
 * reordering, so their format and the order of start and end are up to the caller.
 */
#include "HortativeRuleClient.h"

#include "methods/HortativeRuleMethods.h"

QString THortativeRuleClient::ServerClassName() const
{
    return THortativeRule::Class.toString();
}

OleVariant THortativeRuleClient::GetVAll(const QString& aStartTime, const QString& aEndTime,
                                         const QString& aWorkerId, const QString& aShopID)
{
    return call(THortativeRule::GetVAll, aStartTime, aEndTime, aWorkerId, aShopID);
}

OleVariant THortativeRuleClient::GetByAutoID(int aAutoID)
{
    return call(THortativeRule::GetByAutoID, aAutoID);
}

// The worker precedes the dates here, but follows them in GetVAll. With all parameters being
// QString, arguments copied from one call to the other would compile in the wrong order.
OleVariant THortativeRuleClient::GetVByWorkerIDAndDate(const QString& aWorkerID,
                                                       const QString& BeginDate,
                                                       const QString& EndDate)
{
    return call(THortativeRule::GetVByWorkerIDAndDate, aWorkerID, BeginDate, EndDate);
}

void THortativeRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(THortativeRule::Save, aDelta, oErrorCount, oMessage);
}

bool THortativeRuleClient::DeleteByAutoID(int aAutoID, QString& oMessage)
{
    return call(THortativeRule::DeleteByAutoID, aAutoID, oMessage);
}

// Takes the same period and shop as GetVAll but has no worker parameter.
OleVariant THortativeRuleClient::GetVAllForSum(const QString& aStartTime, const QString& aEndTime,
                                               const QString& aShopID)
{
    return call(THortativeRule::GetVAllForSum, aStartTime, aEndTime, aShopID);
}

OleVariant THortativeRuleClient::GetPKRuleByShopID(const QString& aSHOPID)
{
    return call(THortativeRule::GetPKRuleByShopID, aSHOPID);
}

// Has the same signature as Save, so the SavePKRule descriptor is what keeps the two kinds of
// change set apart.
void THortativeRuleClient::SavePKRule(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(THortativeRule::SavePKRule, aDelta, oErrorCount, oMessage);
}
