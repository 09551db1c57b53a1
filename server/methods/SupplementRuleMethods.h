#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSupplementRule, which TSupplementRuleClient calls.
namespace TSupplementRule {

inline constexpr QStringView Class = u"TSupplementRule";

inline constexpr RpcMethod<TDateTime(const QString&)> GetLastSupplementDateTime{
    Class, u"GetLastSupplementDateTime"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetLastSupplementDateTime);

} // namespace TSupplementRule
