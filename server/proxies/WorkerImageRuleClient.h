#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerImageRule that the station calls.
class TWorkerImageRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByWorkerID(const QString& aWorkerID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
