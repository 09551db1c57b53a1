#pragma once

#include "DSProxyClient.h"

// The methods of the server class TPhoneLogRule that the station calls: the incoming-call log.
class TPhoneLogRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopIDBetweenDate(const QString& aID, const QString& aStartDate,
                                      const QString& aEndDate);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetStruct();
    bool DeleteByBetween(const QString& aStartDate, const QString& aEndDate, QString& oMessage);
};
