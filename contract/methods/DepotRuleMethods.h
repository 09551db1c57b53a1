#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TDepotRule, which TDepotRuleClient calls.
namespace TDepotRule {

inline constexpr QStringView Class = u"TDepotRule";

inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll);

} // namespace TDepotRule
