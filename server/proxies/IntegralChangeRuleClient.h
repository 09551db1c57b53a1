#pragma once

#include "DSProxyClient.h"

// The methods of the server class TIntegralChangeRule that the station calls: members' points
// exchanged for gifts or balance.
class TIntegralChangeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByAutoID(int aAutoID);
    OleVariant GetVByDate(const QString& aStartDate, const QString& aEndDate,
                          const QString& aShopID);
    OleVariant GetVByDateWithClientID(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aShopID, const QString& aClientID);
    // aStockChangeSet: the gifts' stock rows of the exchange (Null without), stored with it.
    void Save(const OleVariant& aIntegralChangeDelta, const OleVariant& aClientDelta,
              const OleVariant& aMoneyLogDelta, const OleVariant& aStockChangeSet, int& oErrorCount,
              QString& oMessage);
};
