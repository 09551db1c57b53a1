#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TFlowAwayRule, which TFlowAwayRuleClient calls.
namespace TFlowAwayRule {

inline constexpr QStringView Class = u"TFlowAwayRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetAllDataByDate{Class, u"GetAllDataByDate"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetReportDataByDay{Class, u"GetReportDataByDay"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetReportDataByHour{Class, u"GetReportDataByHour"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetAllDataByDate, GetByID, Save, GetReportDataByDay, GetReportDataByHour);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcAnyRight(Save, 237, 238, 239));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetAllDataByDate, GetByID, GetReportDataByDay, GetReportDataByHour);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TFlowAwayRule
