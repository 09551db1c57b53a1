#pragma once

#include "DSProxyClient.h"

// The methods of the server class TExpenseCardMoneyChangeRule that the station calls.
class TExpenseCardMoneyChangeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    void Save(const OleVariant& aDelta, const OleVariant& aCardDelta, int& oErrorCount,
              QString& oMessage);
    OleVariant GetBetweenDate(const QString& aStartDate, const QString& aEndDate,
                              const QString& aShopId);
};
