/*
 * Forwards the reads and saves of upgrade plans, their log and the members concerned through the
 * inherited call. The saves return nothing, so their outcome travels through the caller's error
 * count and message variables.
 */
#include "PromotePlanRuleClient.h"

#include "methods/PromotePlanRuleMethods.h"

QString TPromotePlanRuleClient::ServerClassName() const
{
    return TPromotePlanRule::Class.toString();
}

OleVariant TPromotePlanRuleClient::GetDataByShopID(const QString& aShopID)
{
    return call(TPromotePlanRule::GetDataByShopID, aShopID);
}

void TPromotePlanRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg)
{
    call(TPromotePlanRule::Save, aDelta, oErrorCount, oErrorMsg);
}

// Takes the same shop and period as GetPromoteClientLogData but names another server method, so
// the two are easy to mistake for each other.
OleVariant TPromotePlanRuleClient::GetPromoteLogDataByShopID(const QString& aShopID,
                                                             const QString& aStartDate,
                                                             const QString& aEndDate)
{
    return call(TPromotePlanRule::GetPromoteLogDataByShopID, aShopID, aStartDate, aEndDate);
}

void TPromotePlanRuleClient::SavePromoteLog(const OleVariant& aDelta, int& oErrorCount,
                                            QString& oErrorMsg)
{
    call(TPromotePlanRule::SavePromoteLog, aDelta, oErrorCount, oErrorMsg);
}

OleVariant TPromotePlanRuleClient::GetPromoteClientData(const QString& aShopID)
{
    return call(TPromotePlanRule::GetPromoteClientData, aShopID);
}

// Both change sets go out in one request, the log first and the member second. One error count and
// one message cover the pair, so a caller can't tell from the count alone which set an error
// belongs to.
void TPromotePlanRuleClient::SavePromoteLogAndClient(const OleVariant& aPromoteLogDelta,
                                                     const OleVariant& aClientDelta,
                                                     int& oErrorCount, QString& oErrorMsg)
{
    call(TPromotePlanRule::SavePromoteLogAndClient, aPromoteLogDelta, aClientDelta, oErrorCount,
         oErrorMsg);
}

OleVariant TPromotePlanRuleClient::GetPromoteClientLogData(const QString& aShopID,
                                                           const QString& aStartDate,
                                                           const QString& aEndDate)
{
    return call(TPromotePlanRule::GetPromoteClientLogData, aShopID, aStartDate, aEndDate);
}
