#pragma once

#include "DSProxyClient.h"

// The methods of the server class TReceiveRule that the station calls.
class TReceiveRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The shop's bills not checked out that use the hand tag.
    OleVariant GetNotCheckOutHandBrand(const QString& aShopID, const QString& aHandBrandID);
};
