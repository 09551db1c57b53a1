#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerDimissionRule that the station calls: worker departures.
class TWorkerDimissionRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The departures between the two dates.
    OleVariant GetAwokeBetweenDate(const QString& aStartDate, const QString& aEndDate);
};
