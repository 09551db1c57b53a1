#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSwitchRule that the station calls.
class TSwitchRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(const QString& aShopId);
    OleVariant GetAllPlaySwitch(const QString& aShopId);
    OleVariant GetAllSwitchState(const QString& aShopId);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void SavePlaySwitch(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool UpdateSwitchState(const QString& aAddress, const QString& aState, const QString& aShopID);
};
