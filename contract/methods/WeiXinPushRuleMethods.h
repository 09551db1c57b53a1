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

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(SaveWeChatPushMsg, u"queues a WeChat message of an operation just done"));

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(Save, GetToBeSentMsg, GetToPushMsgByShopID, GetMsgByShopIDAndDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Unserved>());

} // namespace TWeiXinPushRule
