#pragma once

#include "DSProxyClient.h"

// The methods of the server class TNoticeRule that the station calls.
class TNoticeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    QString GetAwokeShowData(const QString& aShopId, const QString& aNowTime, const QString& aType);
};
