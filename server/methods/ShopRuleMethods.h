#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TShopRule, which TShopRuleClient calls.
namespace TShopRule {

inline constexpr QStringView Class = u"TShopRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByShopID, GetAll);

} // namespace TShopRule
