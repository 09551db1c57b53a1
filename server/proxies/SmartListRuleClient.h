#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSmartListRule that the station calls.
class TSmartListRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(const QString& aShopID);
    OleVariant GetByShopID(const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetAllCANList(const QString& aShopID);
    void SaveCAN(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
