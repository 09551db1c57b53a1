#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSoundRule that the station calls.
class TSoundRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(const QString& aShopId);
    OleVariant GetAllPlaySound(const QString& aShopId);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void SavePlaySound(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
