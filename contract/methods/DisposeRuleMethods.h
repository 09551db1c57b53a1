#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TDisposeRule (the shift roster) that the station calls.
namespace TDisposeRule {

inline constexpr QStringView Class = u"TDisposeRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetCurDayNOScheduleData{
    Class, u"GetCurDayNOScheduleData"};
// The shop's roster of the month that holds aMonth: one row per technician, the shift id
// of each day in F_1 .. F_31.
inline constexpr RpcMethod<OleVariant(TDateTime, const QString&)> GetByMonth{Class,
                                                                            u"GetByMonth"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetCurDayNOScheduleData, GetByMonth);

} // namespace TDisposeRule
