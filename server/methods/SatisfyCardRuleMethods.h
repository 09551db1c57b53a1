#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSatisfyCardRule, which TSatisfyCardRuleClient calls.
namespace TSatisfyCardRule {

inline constexpr QStringView Class = u"TSatisfyCardRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByShopID);

} // namespace TSatisfyCardRule
