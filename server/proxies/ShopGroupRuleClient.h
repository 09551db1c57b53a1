#pragma once

#include "DSProxyClient.h"

// The methods of the server class TShopGroupRule that the station calls.
class TShopGroupRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(bool aIsReGet);
    OleVariant GetAllDetail(bool aIsReGet);
};
