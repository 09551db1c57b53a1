#pragma once

#include "DSProxyClient.h"
#include "DateTime.h"

// The methods of the server class TCaptureRule that the station calls: the snapshots of business
// operations.
class TCaptureRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;
    OleVariant GetCapturesByTime(TDateTime aStartTime, TDateTime aEndTime);
    OleVariant GetInfosByIDnType(const QString& aID, const QString& aType);
};
