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

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(SetParameterIsUpdate, u"the station notes that it took a parameter change"));

} // namespace TAutoUpdateParametersRule
