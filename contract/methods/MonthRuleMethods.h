/*
 * Describes the remote month-end and data-clearing calls as compile-time constants, each joining a
 * C++ signature to a class name and a method name held as text. A descriptor grants nothing by
 * itself: it must also stand in All and in either Access or Reads, and the closing assertion ties
 * those lists together during the build. The clearing calls return a bool and write back a text,
 * while the two saves return void and write back an int and a text. A new call therefore needs its
 * descriptor, its entry in All and one access entry in the same change.
 */
#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TMonthRule, which TMonthRuleClient calls.
namespace TMonthRule {

// A view of a literal, which lives as long as the program, so the descriptors can share it without
// owning a string. It comes first because their constant initializers read it.
inline constexpr QStringView Class = u"TMonthRule";

using ClearByMember = bool(const QString&, const QString&, const QString&, const QString&, bool,
                           QString&);
using ClearByShop = bool(const QString&, const QString&, const QString&, QString&);
using Resume = bool(const QString&, const QString&, const QString&, const QString&, QString&);

inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<QString(const QString&)> GetCurMonth{Class, u"GetCurMonth"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveMonthFinished{
    Class, u"SaveMonthFinished"};
inline constexpr RpcMethod<QString(const QString&)> GetLastMonth{Class, u"GetLastMonth"};
// Has the same type as SaveMonthFinished and the same right 13, so the compiler accepts one in
// place of the other; only the method name tells them apart.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<ClearByMember> ClearConsumeByTime{Class, u"ClearConsumeByTime"};
inline constexpr RpcMethod<ClearByMember> ClearDestine{Class, u"ClearDestine"};
// ClearByMember with an int between the bool and the returned text, hence the signature written
// out; a change to the alias does not reach it.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                bool, int, QString&)>
    ClearGathering{Class, u"ClearGathering"};
inline constexpr RpcMethod<ClearByMember> ClearSupplement{Class, u"ClearSupplement"};
inline constexpr RpcMethod<ClearByShop> ClearAttendance{Class, u"ClearAttendance"};
inline constexpr RpcMethod<ClearByMember> ClearIntegralChange{Class, u"ClearIntegralChange"};
inline constexpr RpcMethod<ClearByMember> ClearMemberCost{Class, u"ClearMemberCost"};
inline constexpr RpcMethod<ClearByMember> ClearSupplementAmount{Class, u"ClearSupplementAmount"};
inline constexpr RpcMethod<ClearByShop> ClearStockIn{Class, u"ClearStockIn"};
inline constexpr RpcMethod<ClearByShop> ClearTakeOut{Class, u"ClearTakeOut"};
inline constexpr RpcMethod<ClearByShop> ClearAdjust{Class, u"ClearAdjust"};
inline constexpr RpcMethod<ClearByShop> ClearDataUpLoadLog{Class, u"ClearDataUpLoadLog"};
inline constexpr RpcMethod<ClearByShop> ClearAttemper{Class, u"ClearAttemper"};
// One text fewer than ClearByMember: three, then the bool.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, bool, QString&)>
    ClearCardChangeData{Class, u"ClearCardChangeData"};
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> ClearArrearage{
    Class, u"ClearArrearage"};
// Four texts like ClearByMember but no bool, and right 20 instead of 14, so the right to clear
// does not by itself allow a resume.
inline constexpr RpcMethod<Resume> ResumeSupplement{Class, u"ResumeSupplement"};
inline constexpr RpcMethod<Resume> ResumeGathering{Class, u"ResumeGathering"};
inline constexpr RpcMethod<OleVariant()> GetMonthFinancialAll{Class, u"GetMonthFinancialAll"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetMonthByBetweenMonth{
    Class, u"GetMonthByBetweenMonth"};
inline constexpr RpcMethod<ClearByMember> ClearStopCard{Class, u"ClearStopCard"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetAll, GetCurMonth, SaveMonthFinished, GetLastMonth, Save, ClearConsumeByTime, ClearDestine,
    ClearGathering, ClearSupplement, ClearAttendance, ClearIntegralChange, ClearMemberCost,
    ClearSupplementAmount, ClearStockIn, ClearTakeOut, ClearAdjust, ClearDataUpLoadLog,
    ClearAttemper, ClearCardChangeData, ClearArrearage, ResumeSupplement, ResumeGathering,
    GetMonthFinancialAll, GetMonthByBetweenMonth, ClearStopCard);

// Who may call what: the methods that open, or change with or without a right. The month-end is
// right 13; the clearing window's right is 14, the clearing log's (from which the resume opens) 20.
inline constexpr auto Access =
    rpcAccessList(rpcRightNamed(SaveMonthFinished, 13), rpcRightNamed(Save, 13),
                  rpcRightNamed(ClearConsumeByTime, 14), rpcRightNamed(ClearDestine, 14),
                  rpcRightNamed(ClearGathering, 14), rpcRightNamed(ClearSupplement, 14),
                  rpcRightNamed(ClearAttendance, 14), rpcRightNamed(ClearIntegralChange, 14),
                  rpcRightNamed(ClearMemberCost, 14), rpcRightNamed(ClearSupplementAmount, 14),
                  rpcRightNamed(ClearStockIn, 14), rpcRightNamed(ClearTakeOut, 14),
                  rpcRightNamed(ClearAdjust, 14), rpcRightNamed(ClearDataUpLoadLog, 14),
                  rpcRightNamed(ClearAttemper, 14), rpcRightNamed(ClearCardChangeData, 14),
                  rpcRightNamed(ClearArrearage, 14), rpcRightNamed(ClearStopCard, 14),
                  rpcRightNamed(ResumeSupplement, 20), rpcRightNamed(ResumeGathering, 20));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetAll, GetCurMonth, GetLastMonth, GetMonthFinancialAll, GetMonthByBetweenMonth);

// Here 20 entries in Access and 5 in Reads account for the 25 in All. A method added to All alone
// stops the build.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TMonthRule
