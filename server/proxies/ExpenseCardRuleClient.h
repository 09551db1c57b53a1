#pragma once

#include "DSProxyClient.h"

// The methods of the server class TExpenseCardRule that the station calls.
class TExpenseCardRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override { return QStringLiteral("TExpenseCardRule"); }

    OleVariant GetAll(const QString& ashopID);
};
