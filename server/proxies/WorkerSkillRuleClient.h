#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerSkillRule that the station calls.
class TWorkerSkillRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopId(const QString& aShopId);
};
