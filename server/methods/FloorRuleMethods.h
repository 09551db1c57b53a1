#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TFloorRule, which TFloorRuleClient calls.
namespace TFloorRule {

inline constexpr QStringView Class = u"TFloorRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByShopID);

} // namespace TFloorRule
