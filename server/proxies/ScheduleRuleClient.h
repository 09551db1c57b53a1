#pragma once

#include "DSProxyClient.h"

// The methods of the server class TScheduleRule that the station calls.
class TScheduleRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAllTime(const QString& aShopId);
    OleVariant GetAll(const QString& aShopId);
};
