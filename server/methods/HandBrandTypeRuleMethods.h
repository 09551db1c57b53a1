#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class THandBrandTypeRule, which THandBrandTypeRuleClient calls.
namespace THandBrandTypeRule {

inline constexpr QStringView Class = u"THandBrandTypeRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByShopID);

} // namespace THandBrandTypeRule
