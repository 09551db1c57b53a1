#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSatisfyCardRule that the station calls.
class TSatisfyCardRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override { return QStringLiteral("TSatisfyCardRule"); }

    OleVariant GetByShopID(const QString& aShopID);
};
