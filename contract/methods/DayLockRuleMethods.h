#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TDayLockRule, which TDayLockRuleClient calls.
namespace TDayLockRule {

inline constexpr QStringView Class = u"TDayLockRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkablenessDateTime{
    Class, u"GetWorkablenessDateTime"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDayLockDateTime{Class,
                                                                          u"GetDayLockDateTime"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetWorkablenessDateTime, GetDayLockDateTime);

} // namespace TDayLockRule
