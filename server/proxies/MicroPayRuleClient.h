#pragma once

#include "DSProxyClient.h"

// The methods of the server class TMicroPayRule that the station calls.
class TMicroPayRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Marks a mobile-payment order as processed for that checkout or recharge.
    bool SetProcessID(const QString& aMicroPayID, const QString& aSupplementID,
                      const QString& aCheckOutID);
    // True when no mobile payment of that checkout of the shop is still unrefunded.
    bool CheckCheckoutIDIsRefund(const QString& aCheckOutID, const QString& aShopID);
};
