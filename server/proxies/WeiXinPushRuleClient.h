#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWeiXinPushRule: the server's queue of WeChat template
// messages. The station only writes to it (SaveWeChatPushMsg).
class TWeiXinPushRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetToBeSentMsg(const QString& aShopId);
    // Stores WeChat push log rows (GUID, ShopId, DateTime, Msg, State, RepeatCount).
    void SaveWeChatPushMsg(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetToPushMsgByShopID(const QString& aShopId);
    OleVariant GetMsgByShopIDAndDate(const QString& aShopId, const QString& aStartDateTime,
                                     const QString& aEndDateTime, bool IsAll);
};
