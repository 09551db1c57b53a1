#pragma once

#include "DSProxyClient.h"

// The methods of the server class TCalMoneyRule that the station calls.
class TCalMoneyRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The commission parameter rows.
    OleVariant GetParameterListData();
    // The shop's commission function row (ladder switch, maximum, script).
    OleVariant GetFunctionDataForRun(const QString& aShopID);
};
