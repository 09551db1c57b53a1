#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TAutoUpdateParametersRule, which TAutoUpdateParametersRuleClient
// calls.
namespace TAutoUpdateParametersRule {

inline constexpr QStringView Class = u"TAutoUpdateParametersRule";

inline constexpr RpcMethod<QString(const QString&, const QString&, bool)> SetParameterIsUpdate{
    Class, u"SetParameterIsUpdate"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(SetParameterIsUpdate);

} // namespace TAutoUpdateParametersRule
