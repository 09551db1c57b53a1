#pragma once

#include "DSProxyClient.h"

// The WeChat recharge orders.
class TTradeNoRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The orders made between two date-and-time texts.
    OleVariant GetTradeNoData(const QString& aStartDate, const QString& aEndDate);
    // The orders of one member card.
    OleVariant GetTradeNoDataByCardId(const QString& aCardId);
};
