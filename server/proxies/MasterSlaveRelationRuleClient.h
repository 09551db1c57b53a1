#pragma once

#include "DSProxyClient.h"

// The methods of the server class TMasterSlaveRelationRule that the station calls.
class TMasterSlaveRelationRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(const QString& aShopID);
    // The master card of a slave card; empty when it has none.
    QString GetMasterIDBySlaveID(const QString& aSlaveID);
};
