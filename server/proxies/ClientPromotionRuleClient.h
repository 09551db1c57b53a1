#pragma once

#include "DSProxyClient.h"

// The methods of the server class TClientPromotionRule that the station calls: the recharge
// promotions of members.
class TClientPromotionRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The recharge promotions of the shop that wait to be completed.
    int GetRizivPromotion(const QString& aShopID);
};
