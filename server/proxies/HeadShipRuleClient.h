#pragma once

#include "DSProxyClient.h"

// The methods of the server class THeadShipRule that the station calls.
class THeadShipRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetTraitAll(bool aIsReGet);
    OleVariant GetPlusAll(const QString& aShopId);
    OleVariant GetHeadShipMixedAll(const QString& aShopId);
    OleVariant GetAllMinisterHeadShip(const QString& aShopId);
    OleVariant GetByQueue(bool IsAll, bool aIfAll);
};
