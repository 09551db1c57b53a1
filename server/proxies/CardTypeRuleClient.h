#pragma once

#include "DSProxyClient.h"

// The methods of the server class TCardTypeRule that the station calls.
class TCardTypeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetVAll(bool aIsReGet);
    OleVariant GetVCardTypeByTimeAll(bool aIsReGet);
};
