#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWeiXinPushRule that the station calls.
class TWeiXinPushRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Stores WeChat push log rows (GUID, ShopId, DateTime, Msg, State, RepeatCount).
    void SaveWeChatPushMsg(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
