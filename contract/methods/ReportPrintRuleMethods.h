#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TReportPrintRule, which TReportPrintRuleClient calls.
namespace TReportPrintRule {

inline constexpr QStringView Class = u"TReportPrintRule";

inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, const QString&,
                               const QString&)>
    AddPrintLog{Class, u"AddPrintLog"};
// (shop, any id of a printed record, start, end the day after the last): the record's log
// rows, and the single prints behind them.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetDataByAnyID{Class, u"GetDataByAnyID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetDetailDataByAnyID{Class, u"GetDetailDataByAnyID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(AddPrintLog, GetDataByAnyID, GetDetailDataByAnyID);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcNoRight(AddPrintLog, AccessReason::Journal));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetDataByAnyID, GetDetailDataByAnyID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TReportPrintRule
