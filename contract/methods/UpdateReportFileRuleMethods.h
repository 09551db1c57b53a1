#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TUpdateReportFileRule, which TUpdateReportFileRuleClient calls.
namespace TUpdateReportFileRule {

inline constexpr QStringView Class = u"TUpdateReportFileRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetWaitForUpdateListByComputeId{
    Class, u"GetWaitForUpdateListByComputeId"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetUpdateReportFileById{
    Class, u"GetUpdateReportFileById"};
inline constexpr RpcMethod<bool(const QString&)> MarkFileIsDownLoaded{Class,
                                                                      u"MarkFileIsDownLoaded"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetWaitForUpdateListByComputeId, GetUpdateReportFileById,
                                          MarkFileIsDownLoaded);

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(MarkFileIsDownLoaded, u"the station notes which report files it fetched"));

} // namespace TUpdateReportFileRule
