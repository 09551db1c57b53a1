#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TReceiveRule, which TReceiveRuleClient calls.
namespace TReceiveRule {

inline constexpr QStringView Class = u"TReceiveRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetNotCheckOutHandBrand{
    Class, u"GetNotCheckOutHandBrand"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetNotCheckOutHandBrand);

} // namespace TReceiveRule
