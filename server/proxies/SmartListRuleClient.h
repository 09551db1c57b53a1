#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSmartListRule that the station calls.
class TSmartListRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(const QString& aShopID);
};
