#pragma once

#include "DSProxyClient.h"

// The methods of the server class TGoodsType1Rule that the station calls.
class TGoodsType1RuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(bool aIsReGet, bool aIfAll);
};
