#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerRule that the station calls.
class TWorkerRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAllNatural(bool aIsReGet);
    OleVariant GetVNaturalByShopID(const QString& aShopID);
    OleVariant GetNaturalByShopID(const QString& aShopID);
    OleVariant GetWorkerList(bool aIsReGet);
    OleVariant GetVAllNatural(bool aIsReGet);
    // F_ID (the archive number) and F_STARTWORKINGDATE of the shop's workers;
    // an empty shop id means every shop.
    OleVariant GetStartWorkingDataByShop(const QString& aShopID);
};
