#pragma once

#include "DSProxyClient.h"

// The methods of the server class TRemindSchemeRule that the station calls.
class TRemindSchemeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopID(const QString& aShopID);
};
