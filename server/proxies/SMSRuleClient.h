#pragma once

#include "DSProxyClient.h"

// The members' SMS month fees.
class TSMSRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The fees of a period and shop, with member data.
    OleVariant GetVMonthFeeByDateTime(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aShopID);
    // One member's fees of a period.
    OleVariant GetVMonthFeeByClientID(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aClientID);
    // The new fee rows and the charged members' changes, in one server transaction.
    void Save(const OleVariant& aDelta, const OleVariant& aClientDelta, int& oErrorCount,
              QString& oMessage);
    // Deletes a fee and gives its money back through the member change set; true = deleted.
    bool DeleteByAutoID(int aAutoID, const OleVariant& aDelta, QString& oMessage);
    // The member's latest fee row other than aAutoID.
    OleVariant GetMaxMonthFeeDataByClientID(const QString& aClient, int aAutoID);
    // Not supported: no caller.
    OleVariant GetMonthFeeTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aShopID);
    // Not supported: no caller.
    OleVariant GetSMSMonthFeeInfo(const QString& aStartDate, const QString& aEndDate,
                                  const QString& aStartTime, const QString& aEndTime,
                                  const QString& aShopID);
};
