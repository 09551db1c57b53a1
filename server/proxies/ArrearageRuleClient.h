#pragma once

#include "DSProxyClient.h"

// The methods of the server class TArrearageRule that the station calls: member debts and
// repayments.
class TArrearageRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The open debts whose repayment date falls between the two dates.
    OleVariant GetAwokeVArrearageByShopID(const QString& aStartDate, const QString& aEndDate,
                                          const QString& aShopID);
};
