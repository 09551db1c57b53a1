#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TMicroPayRule, which TMicroPayRuleClient calls.
namespace TMicroPayRule {

inline constexpr QStringView Class = u"TMicroPayRule";

inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)> SetProcessID{
    Class, u"SetProcessID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(SetProcessID);

} // namespace TMicroPayRule
