#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TDayReportRule, which TDayReportRuleClient calls: the day
// report's building and reads (no station calls them; the server answers "not supported") and
// the shops' choice of report fields.
namespace TDayReportRule {

inline constexpr QStringView Class = u"TDayReportRule";

using Text = const QString&;

inline constexpr RpcMethod<bool()> GetDayReportIsRun{Class, u"GetDayReportIsRun"};
inline constexpr RpcMethod<bool(bool)> SetDayReportIsRun{Class, u"SetDayReportIsRun"};
inline constexpr RpcMethod<bool(Text, Text, Text, Text)> MakeDayReport{Class, u"MakeDayReport"};
inline constexpr RpcMethod<OleVariant(Text)> GetDayReport{Class, u"GetDayReport"};
inline constexpr RpcMethod<bool(Text, Text)> GetIsStatisticsByDay{Class, u"GetIsStatisticsByDay"};
inline constexpr RpcMethod<bool(Text, Text, Text, Text)> MoveDataToActiveTable{
    Class, u"MoveDataToActiveTable"};
inline constexpr RpcMethod<OleVariant(Text)> GetDayReportLog{Class, u"GetDayReportLog"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetDayReportCountByMonth{
    Class, u"GetDayReportCountByMonth"};
// (shop, report name): the shop's field choice of that report, no row or one.
inline constexpr RpcMethod<OleVariant(Text, Text)> GetDayReportStructure{Class,
                                                                         u"GetDayReportStructure"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveDayReportStructure{
    Class, u"SaveDayReportStructure"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetDayReportIsRun, SetDayReportIsRun, MakeDayReport, GetDayReport,
                  GetIsStatisticsByDay, MoveDataToActiveTable, GetDayReportLog,
                  GetDayReportCountByMonth, GetDayReportStructure, SaveDayReportStructure);

// Who may call what: the methods that open, or change with or without a right. The field choice
// belongs to the report windows that only a holder of the business figures' right (108) opens.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(SaveDayReportStructure, 108));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetDayReportStructure);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    GetDayReportIsRun, SetDayReportIsRun, MakeDayReport, GetDayReport, GetIsStatisticsByDay,
    MoveDataToActiveTable, GetDayReportLog, GetDayReportCountByMonth);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TDayReportRule
