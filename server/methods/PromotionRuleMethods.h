#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TPromotionRule, which TPromotionRuleClient calls.
namespace TPromotionRule {

inline constexpr QStringView Class = u"TPromotionRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByShopID);

} // namespace TPromotionRule
