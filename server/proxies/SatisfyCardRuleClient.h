#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSatisfyCardRule that the station calls.
class TSatisfyCardRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopID(const QString& aShopID);
};
