#pragma once

#include "DSProxyClient.h"

// The methods of the server class TRoomStateRule that the station calls.
class TRoomStateRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    QString GenHandBrandJson(const QString& pvShopID);
    QString GetHandBrandJson(const QString& pvShopID);
    void GenWorkerStateJson(const QString& pvShopID);
    OleVariant GenHandBrandData(const QString& pvShopID);
    TParams GetRoomForShow(const QString& pvShopID);
    TParams GetOnlyRoomForShow(const QString& pvShopID);
};
