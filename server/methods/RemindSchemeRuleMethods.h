#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TRemindSchemeRule, which TRemindSchemeRuleClient calls.
namespace TRemindSchemeRule {

inline constexpr QStringView Class = u"TRemindSchemeRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByShopID);

} // namespace TRemindSchemeRule
