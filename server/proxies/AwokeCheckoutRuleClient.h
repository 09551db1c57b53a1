#pragma once

#include "DSProxyClient.h"

// Checkout requests made from the rooms.
class TAwokeCheckoutRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The shop's open requests.
    OleVariant GetAwokeData(const QString& aShopID);
    // The requests of one bill.
    OleVariant GetAwokeDataByReceiveID(const QString& aReceiveID);
    // Not supported: no caller.
    OleVariant GetAllData(const QString& aShopID, const QString& aStartDate,
                          const QString& aEndDate);
    // The change set of requests.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
