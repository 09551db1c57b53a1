#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWaitingTimeForAutoChangedWorkerRule that the station calls.
class TWaitingTimeForAutoChangedWorkerRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetData(const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
    OleVariant GetAutoWorkerQueueTimeData(const QString& aShopID);
    void AutoWorkerQueueTimeSave(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
};
