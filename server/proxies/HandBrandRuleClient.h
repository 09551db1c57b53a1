#pragma once

#include "DSProxyClient.h"

// The methods of the server class THandBrandRule that the station calls.
class THandBrandRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override { return QStringLiteral("THandBrandRule"); }

    OleVariant GetByShopIDForSearch(const QString& aShopID);
    OleVariant GetByShopIDForShow(const QString& aShopID);
};
