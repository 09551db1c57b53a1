#pragma once

#include "DSProxyClient.h"

// The member recharges on the server.
class TSupplementRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The time of the shop's latest recharge; zero when it has none.
    TDateTime GetLastSupplementDateTime(const QString& aShopID);
};
