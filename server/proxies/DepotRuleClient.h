#pragma once

#include "DSProxyClient.h"

// The methods of the server class TDepotRule that the station calls.
class TDepotRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll();
    OleVariant GetAllByShopID(const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
