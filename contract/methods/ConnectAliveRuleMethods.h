#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TConnectAliveRule, which TConnectAliveRuleClient calls.
namespace TConnectAliveRule {

inline constexpr QStringView Class = u"TConnectAliveRule";

inline constexpr RpcMethod<int(int, int)> CheckSum{Class, u"CheckSum"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(CheckSum);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcOpen(CheckSum, u"the start-up's connection test"));

static_assert(rpcDeclaresEveryMethod<All, Access>());

} // namespace TConnectAliveRule
