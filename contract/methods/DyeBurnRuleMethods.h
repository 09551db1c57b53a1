#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TDyeBurnRule, which TDyeBurnRuleClient calls.
namespace TDyeBurnRule {

inline constexpr QStringView Class = u"TDyeBurnRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetRizivByBetweenDate{Class, u"GetRizivByBetweenDate"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetRizivByBetweenDate);

} // namespace TDyeBurnRule
