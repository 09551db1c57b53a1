#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TDisposeRule (the shift roster) that the station calls.
namespace TDisposeRule {

inline constexpr QStringView Class = u"TDisposeRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetCurDayNOScheduleData{
    Class, u"GetCurDayNOScheduleData"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetCurDayNOScheduleData);

} // namespace TDisposeRule
