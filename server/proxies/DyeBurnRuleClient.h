#pragma once

#include "DSProxyClient.h"

// The methods of the server class TDyeBurnRule that the station calls: data cards.
class TDyeBurnRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The data cards whose birthday falls between the two dates.
    OleVariant GetRizivByBetweenDate(const QString& aStartDate, const QString& aEndDate,
                                     const QString& aShopID);

    OleVariant GetByAutoID(int aAutoID);
    OleVariant GetByBetweenDate(const QString& aStartDate, const QString& aEndDate,
                                const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool DeleteByAutoID(int aAutoID, QString& oMessage);
};
