#pragma once

#include "DSProxyClient.h"

// The methods of the server class TPromotionRule that the station calls.
class TPromotionRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopID(const QString& aShopID);
};
