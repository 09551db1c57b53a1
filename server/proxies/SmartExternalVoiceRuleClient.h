#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSmartExternalVoiceRule that the station calls: the external
// voice programme.
class TSmartExternalVoiceRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;
    OleVariant GetAll(const QString& aShopId);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
