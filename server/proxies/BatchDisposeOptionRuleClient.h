#pragma once

#include "DSProxyClient.h"

// The methods of the server class TBatchDisposeOptionRule that the station calls: the automatic
// rostering templates of a shop.
class TBatchDisposeOptionRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The templates of a shop id or a quoted shop list.
    OleVariant GetByShopID(const QString& aShopID);
    // Saves templates; any non-zero count is a failure, told in oErrorMsg.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
};
