#pragma once

#include "DSProxyClient.h"

// The methods of the server class TRFIDRule (RFID hand-tag readings) that the station calls.
class TRFIDRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAllNotCheckoutHandbrandLastPoint(const QString& aShopID);
};
