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
// The newest custom shift of each technician of the shop on a day ("yyyy-MM-dd"): F_WORKERID
// (archive number), F_SCHEDULEID, F_STARTTIME, F_ENDTIME.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetCustomByDateOnlyNewest{
    Class, u"GetCustomByDateOnlyNewest"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetCurDayNOScheduleData, GetByMonth, GetCustomByDateOnlyNewest);

} // namespace TDisposeRule
