#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCardTypeRule, which TCardTypeRuleClient calls.
namespace TCardTypeRule {

inline constexpr QStringView Class = u"TCardTypeRule";

inline constexpr RpcMethod<OleVariant(bool)> GetVAll{Class, u"GetVAll"};
inline constexpr RpcMethod<OleVariant(bool)> GetVCardTypeByTimeAll{Class, u"GetVCardTypeByTimeAll"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetVAll, GetVCardTypeByTimeAll);

} // namespace TCardTypeRule
