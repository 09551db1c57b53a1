#pragma once

#include "DSProxyClient.h"

// The methods of the server class TTalkRule that the station calls: talks with workers.
class TTalkRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The talks due within aDay days that are not done.
    OleVariant GetAwokeDataByAwoke(const QString& aShopID, int aDay);
};
