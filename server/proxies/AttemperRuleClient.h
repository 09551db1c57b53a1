/*
 * Declares the typed calls for TAttemperRule on top of the inherited calling machinery, keeping no
 * state between them.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TAttemperRule that the station calls.
class TAttemperRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;
    OleVariant GetByAutoID(int aAutoID);
    // Takes a string id, while GetByAutoID takes an int key; the two are not interchangeable.
    OleVariant GetByID(const QString& aID);
    OleVariant GetVByBetweenMonth(const QString& aStartMonth, const QString& aEndMonth,
                                  const QString& aShopID);
    OleVariant GetVByBetweenDate(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aShopID);
    // The deltas share one type, so their order is the only thing that tells them apart.
    void Save(const OleVariant& aDelta, const OleVariant& aDetailDelta,
              const OleVariant& aDataUpLoadLogDelta, int& oErrorCount, QString& oMessage);
    bool DeleteByAutoID(int aAutoID, QString& oMessage);
    // Reports by its bool alone, with no message to show on false.
    bool UpdateTransmitGroupByIDStr(const QString& aAutoIDStr, const QString& aTransmitGroup);
};
