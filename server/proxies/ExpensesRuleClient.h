#pragma once

#include "DSProxyClient.h"

// The methods of the server class TExpensesRule that the station calls: worker expenses and income.
class TExpensesRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The entries to handle within aDay days that are not done.
    OleVariant GetRizivDataByAwoke(const QString& aShopID, int aDay);
};
