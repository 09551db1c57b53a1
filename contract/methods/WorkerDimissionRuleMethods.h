#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerDimissionRule, which TWorkerDimissionRuleClient calls.
namespace TWorkerDimissionRule {

inline constexpr QStringView Class = u"TWorkerDimissionRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetAwokeBetweenDate{
    Class, u"GetAwokeBetweenDate"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAwokeBetweenDate);

} // namespace TWorkerDimissionRule
