#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TNoticeRule, which TNoticeRuleClient calls.
namespace TNoticeRule {

inline constexpr QStringView Class = u"TNoticeRule";

inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&)>
    GetAwokeShowData{Class, u"GetAwokeShowData"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAwokeShowData);

} // namespace TNoticeRule
