#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TClientPromotionRule, which TClientPromotionRuleClient calls.
namespace TClientPromotionRule {

inline constexpr QStringView Class = u"TClientPromotionRule";

inline constexpr RpcMethod<int(const QString&)> GetRizivPromotion{Class, u"GetRizivPromotion"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetRizivPromotion);

} // namespace TClientPromotionRule
