#pragma once

#include "DSProxyClient.h"

// The methods of the server class TCheckOutTypeRule that the station calls.
class TCheckOutTypeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetSupplentCheckoutType();
    OleVariant GetCheckoutCheckoutType();
};
