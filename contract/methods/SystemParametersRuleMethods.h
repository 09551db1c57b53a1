#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSystemParametersRule, which TSystemParametersRuleClient calls.
namespace TSystemParametersRule {

inline constexpr QStringView Class = u"TSystemParametersRule";

inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll);

// Who may call what (the others need a logged-in user).
inline constexpr auto Access =
    rpcAccessList(rpcOpen(GetAll, u"the start-up loads the parameters before the login"));

} // namespace TSystemParametersRule
