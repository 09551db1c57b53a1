#pragma once

#include "DSProxyClient.h"

// The methods of the server class TShopGroupRule that the station calls.
class TShopGroupRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(bool aIsReGet);
    OleVariant GetAllDetail(bool aIsReGet);
    // The shop list ('001','002') of a user of aShopID; oShopList goes in and comes back.
    void GetShopList(const QString& aShopID, QString& oShopList);
    // The groups and their members in one call.
    void Save(const OleVariant& aDelta, const OleVariant& aDetailDelta, int& oErrorCount,
              QString& oMessage);
};
