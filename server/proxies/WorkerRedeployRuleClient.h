/*
 * Declares the typed client for worker redeploy rows. Rows are read by date range, by number or by
 * archive id, and changed through a delete or a saved delta, both of which report text through
 * oMessage.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerRedeployRule that the station calls.
class TWorkerRedeployRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetBetweenDate(const QString& aStartDate, const QString& aEndDate,
                              const QString& aShopID);
    OleVariant GetByAutoID(int aAutoID);
    OleVariant GetByArchivesIdAndDate(const QString& aArchivesId, const QString& BeginDate,
                                      const QString& EndDate);
    bool DeleteByAutoID(int aAutoID, QString& oMessage);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
