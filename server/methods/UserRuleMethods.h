#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TUserRule, which TUserRuleClient calls.
namespace TUserRule {

inline constexpr QStringView Class = u"TUserRule";

inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll);

} // namespace TUserRule
