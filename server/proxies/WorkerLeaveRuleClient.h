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
    // Whether the worker (archive id) is on leave or has not reported back from one.
    bool GetIsWorkerInLeave(const QString& aWorkerID);
};
