#pragma once

#include "DSProxyClient.h"

// The fingerprint templates of users and workers.
class TFingerPlateRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The templates of one kind ("用户授权", "管理授权") of the shop.
    OleVariant GetLocalAll(const QString& aType, const QString& aShopID);
};
