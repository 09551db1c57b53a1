#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCheckOutTypeRule, which TCheckOutTypeRuleClient calls.
namespace TCheckOutTypeRule {

inline constexpr QStringView Class = u"TCheckOutTypeRule";

inline constexpr RpcMethod<OleVariant()> GetSupplentCheckoutType{Class, u"GetSupplentCheckoutType"};
inline constexpr RpcMethod<OleVariant()> GetCheckoutCheckoutType{Class, u"GetCheckoutCheckoutType"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetSupplentCheckoutType, GetCheckoutCheckoutType);

} // namespace TCheckOutTypeRule
