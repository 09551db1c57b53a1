/*
 * Declares the typed calls to THortativeRule on top of TDSAdminClient, whose constructors it
 * reuses. It holds no fields of its own, so nothing read by one method is kept for the next.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class THortativeRule that the station calls.
class THortativeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetVAll(const QString& aStartTime, const QString& aEndTime, const QString& aWorkerId,
                       const QString& aShopID);
    OleVariant GetByAutoID(int aAutoID);
    // Worker first, then the period; GetVAll has the period first.
    OleVariant GetVByWorkerIDAndDate(const QString& aWorkerID, const QString& BeginDate,
                                     const QString& EndDate);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool DeleteByAutoID(int aAutoID, QString& oMessage);
    OleVariant GetVAllForSum(const QString& aStartTime, const QString& aEndTime,
                             const QString& aShopID);
    OleVariant GetPKRuleByShopID(const QString& aSHOPID);
    void SavePKRule(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
