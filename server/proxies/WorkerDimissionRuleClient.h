/*
 * Declares the typed calls a station uses for worker dimission records.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerDimissionRule that the station calls.
class TWorkerDimissionRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Dates are passed as texts, start before end.
    OleVariant GetBetweenDate(const QString& aStartDate, const QString& aEndDate);
    OleVariant GetAwokeBetweenDate(const QString& aStartDate, const QString& aEndDate);
    OleVariant GetByAutoID(int aAutoID);
    bool DeleteByAutoID(int aAutoID, QString& oMessage);
    // The void result makes oErrorCount and oMessage the caller's report of how the save went.
    void Save(const OleVariant& aDelta, const OleVariant& aWokerDelta, int& oErrorCount,
              QString& oMessage);
};
