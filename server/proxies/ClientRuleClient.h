#pragma once

#include "DSProxyClient.h"

// The methods of the server class TClientRule that the station calls.
class TClientRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override { return QStringLiteral("TClientRule"); }

    OleVariant GetAllCabinetByShopId(const QString& aShopId);
};
