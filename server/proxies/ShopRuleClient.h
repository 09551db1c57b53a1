#pragma once

#include "DSProxyClient.h"

// The methods of the server class TShopRule that the station calls.
class TShopRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override { return QStringLiteral("TShopRule"); }

    OleVariant GetByShopID(const QString& aShopID);
    OleVariant GetAll(bool aIsReGet);
};
