#pragma once

#include "DSProxyClient.h"

// The start-up connection test: creating one borrows and opens a pooled
// connection, so a failure here means the server cannot be reached.
class TConnectAliveRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    int CheckSum(int a, int b);
};
