#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSMSRule that the station calls.
class TSMSRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The SMS month-fee rows and the charged members' changes, in one server transaction.
    void Save(const OleVariant& aFeeDelta, const OleVariant& aClientDelta, int& oErrorCount,
              QString& oMessage);
};
