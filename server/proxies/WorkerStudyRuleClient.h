#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerStudyRule that the station calls.
class TWorkerStudyRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByAutoID(int aAutoID);
    OleVariant GetVByWorkerIDAndDate(const QString& aWorkerID, const QString& BeginDate,
                                     const QString& EndDate);
    OleVariant GetVByBetweenDate(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The save and its data-change journal rows (null: none) in one call.
    void SaveAndLog(const OleVariant& aDelta, const OleVariant& aLogDelta, int& oErrorCount,
                    QString& oMessage);
    bool DeleteByAutoID1(int aAutoID, QString& oMessage);
    bool DeleteByAutoID(int aAutoID, const OleVariant& aDelta, QString& oMessage);
};
