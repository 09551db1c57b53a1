#pragma once

#include "DSProxyClient.h"

// The methods of the server class TGoodsType1Rule that the station calls.
class TGoodsType1RuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override { return QStringLiteral("TGoodsType1Rule"); }

    OleVariant GetAll(bool aIsReGet, bool aIfAll);
};
