#pragma once

#include "DSProxyClient.h"

// The methods of the server class TDayLockRule that the station calls.
class TDayLockRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetWorkablenessDateTime(const QString& aShopID);
    OleVariant GetDayLockDateTime(const QString& aShopID);
};
