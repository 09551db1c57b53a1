#pragma once

#include "DSProxyClient.h"

// The methods of the server class TCaseHistoryRule that the station calls: the physiotherapy plans.
class TCaseHistoryRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll();
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
