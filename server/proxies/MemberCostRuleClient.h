#pragma once

#include "DSProxyClient.h"

// The methods of the server class TMemberCostRule that the station calls: time-card consumption.
class TMemberCostRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByAutoID(int aAutoID);
    OleVariant GetVByBetweenDate(const QString& aStartDate, const QString& aEndDate);
    void Save(const OleVariant& aDelta, const OleVariant& aDetailDelta,
              const OleVariant& aDataUpLoadLogDelta, int& oErrorCount, QString& oMessage);
    bool DeleteByAutoID(int aAutoID, QString& oMessage);
};
