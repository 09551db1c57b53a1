/*
 * Declares the typed front for the time-card purchase methods of TSupplementAmountRule; the
 * constructors are taken over from TDSAdminClient, so a client is made just as its base is.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSupplementAmountRule that the station calls: time-card
// purchases.
class TSupplementAmountRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // aAutoID is an int here, whereas TSupplementRuleClient takes its numbers as strings.
    OleVariant GetByAutoID(int aAutoID);
    OleVariant GetVByBetweenDate(const QString& aStartDate, const QString& aEndDate);
    OleVariant GetByDate(const QString& aStartDate, const QString& aEndDate,
                         const QString& aShopID);
    // oErrorCount and oMessage must be real variables, since temporaries do not bind to these
    // references.
    void Save(const OleVariant& aDelta, const OleVariant& aDetailDelta, int& oErrorCount,
              QString& oMessage);
    bool DeleteByAutoID(int aAutoID, QString& oMessage);
    OleVariant GetSupplementAmountInfo(const QString& aStartDate, const QString& aEndDate,
                                       const QString& aShopID, const QString& aUserID);
    OleVariant GetSupplementAmountTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aShopID, const QString& aUserID);
};
