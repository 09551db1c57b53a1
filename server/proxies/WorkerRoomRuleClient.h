#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerRoomRule that the station calls.
class TWorkerRoomRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetWorkerRoomData(const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
