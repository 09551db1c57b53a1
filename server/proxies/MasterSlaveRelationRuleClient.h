#pragma once

#include "DSProxyClient.h"

// The methods of the server class TMasterSlaveRelationRule that the station calls.
class TMasterSlaveRelationRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override { return QStringLiteral("TMasterSlaveRelationRule"); }

    OleVariant GetAll(const QString& aShopID);
};
