#pragma once

#include "DSProxyClient.h"

// The methods of the server class TClientPriceRule that the station calls.
class TClientPriceRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetVClientPrice(const QString& aShopID);
};
