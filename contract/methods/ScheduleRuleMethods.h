#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TScheduleRule, which TScheduleRuleClient calls.
namespace TScheduleRule {

inline constexpr QStringView Class = u"TScheduleRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAllTime{Class, u"GetAllTime"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAllTime, GetAll);

} // namespace TScheduleRule
