#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerLeaveRule that the station calls: worker leave.
class TWorkerLeaveRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The open leave of the shop that ends within aDay days.
    OleVariant GetAwokeLeaveAwokeByDay(int aDay, const QString& aShopID);
};
