#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TMemberIdeaRule, which TMemberIdeaRuleClient calls.
namespace TMemberIdeaRule {

inline constexpr QStringView Class = u"TMemberIdeaRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetSendMsgData{Class, u"GetSendMsgData"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetAwokeByBetweenDate{Class, u"GetAwokeByBetweenDate"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetSendMsgData, Save, GetAwokeByBetweenDate);

} // namespace TMemberIdeaRule
