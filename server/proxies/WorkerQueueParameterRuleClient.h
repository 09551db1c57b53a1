#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerQueueParameterRule that the station calls.
class TWorkerQueueParameterRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopID(const QString& aShopID);
    void InitWorkerQueueByShopID(const QString& aShopID);
    QString GetLastSynDateTime(const QString& aShopID);
};
