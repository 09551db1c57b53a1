#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSystemParametersRule that the station calls.
class TSystemParametersRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(bool aIsReGet);
};
