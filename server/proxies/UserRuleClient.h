#pragma once

#include "DSProxyClient.h"

// The methods of the server class TUserRule that the station calls.
class TUserRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(bool aIsReGet);
};
