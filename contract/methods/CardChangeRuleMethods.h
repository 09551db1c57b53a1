#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCardChangeRule, which TCardChangeRuleClient calls.
namespace TCardChangeRule {

inline constexpr QStringView Class = u"TCardChangeRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, int, const QString&)>
    GetAwokeBetweenDate{Class, u"GetAwokeBetweenDate"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAwokeBetweenDate);

} // namespace TCardChangeRule
