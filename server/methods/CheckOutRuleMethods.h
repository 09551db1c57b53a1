#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCheckOutRule, which TCheckOutRuleClient calls.
namespace TCheckOutRule {

inline constexpr QStringView Class = u"TCheckOutRule";

inline constexpr RpcMethod<TDateTime(const QString&)> GetLastCheckOutDateTime{
    Class, u"GetLastCheckOutDateTime"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetLastCheckOutDateTime);

} // namespace TCheckOutRule
