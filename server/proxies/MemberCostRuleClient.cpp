/*
 * Passes reads, saves and deletes of time-card consumption to the server class TMemberCostRule,
 * one inherited call per data method.
 */
#include "MemberCostRuleClient.h"

#include "methods/MemberCostRuleMethods.h"

QString TMemberCostRuleClient::ServerClassName() const
{
    return TMemberCostRule::Class.toString();
}

OleVariant TMemberCostRuleClient::GetByAutoID(int aAutoID)
{
    return call(TMemberCostRule::GetByAutoID, aAutoID);
}

OleVariant TMemberCostRuleClient::GetVByBetweenDate(const QString& aStartDate,
                                                    const QString& aEndDate)
{
    return call(TMemberCostRule::GetVByBetweenDate, aStartDate, aEndDate);
}

// The consumption, its details and the upload log entries go out in one call under one oErrorCount
// and oMessage. Their order must be kept, as all three are OleVariant.
void TMemberCostRuleClient::Save(const OleVariant& aDelta, const OleVariant& aDetailDelta,
                                 const OleVariant& aDataUpLoadLogDelta, int& oErrorCount,
                                 QString& oMessage)
{
    call(TMemberCostRule::Save, aDelta, aDetailDelta, aDataUpLoadLogDelta, oErrorCount, oMessage);
}

bool TMemberCostRuleClient::DeleteByAutoID(int aAutoID, QString& oMessage)
{
    return call(TMemberCostRule::DeleteByAutoID, aAutoID, oMessage);
}
