#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWeiXinPushRule (the queue of WeChat template messages the
// server sends), which TWeiXinPushRuleClient calls.
namespace TWeiXinPushRule {

inline constexpr QStringView Class = u"TWeiXinPushRule";

inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetToBeSentMsg{Class, u"GetToBeSentMsg"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveWeChatPushMsg{
    Class, u"SaveWeChatPushMsg"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetToPushMsgByShopID{
    Class, u"GetToPushMsgByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool)>
    GetMsgByShopIDAndDate{Class, u"GetMsgByShopIDAndDate"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(Save, GetToBeSentMsg, SaveWeChatPushMsg,
                                          GetToPushMsgByShopID, GetMsgByShopIDAndDate);

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(SaveWeChatPushMsg, u"queues a WeChat message of an operation just done"));

} // namespace TWeiXinPushRule
