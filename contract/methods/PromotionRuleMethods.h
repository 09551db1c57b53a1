#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TPromotionRule, which TPromotionRuleClient calls.
namespace TPromotionRule {

inline constexpr QStringView Class = u"TPromotionRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
// (aDate, aShopID): the shop's promotions in force at the moment aDate.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetByDate{Class,
                                                                                 u"GetByDate"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByShopID, GetByDate);

} // namespace TPromotionRule
