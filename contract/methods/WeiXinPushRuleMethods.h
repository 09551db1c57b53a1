#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWeiXinPushRule, which TWeiXinPushRuleClient calls.
namespace TWeiXinPushRule {

inline constexpr QStringView Class = u"TWeiXinPushRule";

inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveWeChatPushMsg{
    Class, u"SaveWeChatPushMsg"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(SaveWeChatPushMsg);

} // namespace TWeiXinPushRule
