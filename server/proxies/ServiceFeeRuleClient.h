#pragma once

#include "DSProxyClient.h"

// The service surcharges per goods item and time window.
class TServiceFeeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The surcharge window's change set.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The shop's surcharges.
    OleVariant GetAll(const QString& aShopId);
};
