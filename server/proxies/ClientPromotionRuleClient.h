#pragma once

#include "DSProxyClient.h"

// Recharge promotion schemes handed out in monthly instalments.
class TClientPromotionRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Every scheme.
    OleVariant GetData();
    // The number shown beside the reminder item "RizivPromotion".
    int GetRizivPromotion(const QString& aShopID);
    // The scheme editor's change set.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
