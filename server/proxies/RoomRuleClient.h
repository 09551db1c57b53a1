#pragma once

#include "DSProxyClient.h"

// The methods of the server class TRoomRule that the station calls.
class TRoomRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopID(const QString& aShopID);
    OleVariant GetRoomCostType(const QString& aShopID);
    OleVariant GetAllCall(const QString& aShopId);
    OleVariant GetRoomArea(const QString& aShopID);
};
