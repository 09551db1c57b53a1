#pragma once

#include "DSProxyClient.h"

// The named time windows of a shop.
class TTimeQuanTumRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The shop's time windows.
    OleVariant GetAll(const QString& aShopID);
    // The change set of time windows.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // Deletes one time window; true = deleted.
    bool DeleteByID(const QString& aID, QString& oMessage);
};
