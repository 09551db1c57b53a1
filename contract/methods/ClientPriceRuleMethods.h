#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TClientPriceRule, which TClientPriceRuleClient calls.
namespace TClientPriceRule {

inline constexpr QStringView Class = u"TClientPriceRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetVClientPrice{Class, u"GetVClientPrice"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetVClientPrice);

} // namespace TClientPriceRule
