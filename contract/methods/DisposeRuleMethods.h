#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TDisposeRule (the shift roster and custom shifts) that the
// station calls.
namespace TDisposeRule {

inline constexpr QStringView Class = u"TDisposeRule";

using Text = const QString&;
using Delta = const OleVariant&;

inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};
// One worker's roster row (archive id) of the month that holds aDate.
inline constexpr RpcMethod<OleVariant(Text, TDateTime)> GetByIDDate{Class, u"GetByIDDate"};
// The shop's roster of the month that holds aMonth: one row per technician, the shift id
// of each day in F_1 .. F_31.
inline constexpr RpcMethod<OleVariant(TDateTime, Text)> GetByMonth{Class, u"GetByMonth"};
inline constexpr RpcMethod<OleVariant(TDateTime, TDateTime)> GetByBetweenMonth{
    Class, u"GetByBetweenMonth"};
inline constexpr RpcMethod<void(Delta, int&, QString&)> Save{Class, u"Save"};
// The previous month's rows (aMonth the date of its first day), whose F_<aDay> is its last day.
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetByLastMonthAndDay{
    Class, u"GetByLastMonthAndDay"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetByWorkerIDAndLastMonthAndDay{
    Class, u"GetByWorkerIDAndLastMonthAndDay"};
inline constexpr RpcMethod<OleVariant()> GetDispose{Class, u"GetDispose"};
inline constexpr RpcMethod<OleVariant(TDateTime, Text)> GetServerByMonth{Class,
                                                                         u"GetServerByMonth"};
inline constexpr RpcMethod<void(Delta, int&, QString&)> SaveToLocal{Class, u"SaveToLocal"};
inline constexpr RpcMethod<OleVariant(Text, TDateTime)> GetServerByIDDate{Class,
                                                                          u"GetServerByIDDate"};
inline constexpr RpcMethod<OleVariant(Text)> GetCurDayNOScheduleData{Class,
                                                                     u"GetCurDayNOScheduleData"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetCustomByDate{Class, u"GetCustomByDate"};
inline constexpr RpcMethod<void(Delta, int&, QString&)> SaveCustom{Class, u"SaveCustom"};
inline constexpr RpcMethod<bool(Text, QString&)> DeleteCustomById{Class, u"DeleteCustomById"};
inline constexpr RpcMethod<OleVariant(Text)> GetCustomById{Class, u"GetCustomById"};
// The newest custom shift of each technician of the shop on a day ("yyyy-MM-dd").
inline constexpr RpcMethod<OleVariant(Text, Text)> GetCustomByDateOnlyNewest{
    Class, u"GetCustomByDateOnlyNewest"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetAll, GetByIDDate, GetByMonth, GetByBetweenMonth, Save, GetByLastMonthAndDay,
                  GetByWorkerIDAndLastMonthAndDay, GetDispose, GetServerByMonth, SaveToLocal,
                  GetServerByIDDate, GetCurDayNOScheduleData, GetCustomByDate, SaveCustom,
                  DeleteCustomById, GetCustomById, GetCustomByDateOnlyNewest);

// Who may call what (the others need a logged-in user): the roster and its custom shifts
// (31).
inline constexpr auto Access =
    rpcAccessList(rpcRight(Save, 31), rpcRight(SaveToLocal, 31), rpcRight(SaveCustom, 31),
                  rpcRight(DeleteCustomById, 31));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetByIDDate, GetByMonth, GetByBetweenMonth, GetByLastMonthAndDay, GetDispose,
             GetServerByMonth, GetServerByIDDate, GetCurDayNOScheduleData, GetCustomByDate,
             GetCustomById, GetCustomByDateOnlyNewest);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetAll, GetByWorkerIDAndLastMonthAndDay);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TDisposeRule
