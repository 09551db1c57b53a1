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
// The publishing window's reads: every file (without its bytes), every target row, a list of
// stations (no window calls it), the target rows of one file.
inline constexpr RpcMethod<OleVariant()> GetUpdateReportFileList{Class, u"GetUpdateReportFileList"};
inline constexpr RpcMethod<OleVariant()> GetUpdateReportFileComputeList{
    Class, u"GetUpdateReportFileComputeList"};
inline constexpr RpcMethod<OleVariant()> GetComputeList{Class, u"GetComputeList"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetUpdateReportFileComputeByPId{
    Class, u"GetUpdateReportFileComputeByPId"};
// A published file and its target rows.
inline constexpr RpcMethod<bool(const QString&)> DeleteUpdateReportFileById{
    Class, u"DeleteUpdateReportFileById"};
// (file delta, target delta, out error count, out message): both stored in one transaction.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> Save{
    Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetWaitForUpdateListByComputeId, GetUpdateReportFileById, MarkFileIsDownLoaded,
                  GetUpdateReportFileList, GetUpdateReportFileComputeList, GetComputeList,
                  GetUpdateReportFileComputeByPId, DeleteUpdateReportFileById, Save);

// Who may call what: the methods that open, or change with or without a right.
// Publishing and deleting templates is the shop's setup (11).
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(MarkFileIsDownLoaded, u"the station notes which report files it fetched"),
    rpcRightNamed(Save, 11), rpcRightNamed(DeleteUpdateReportFileById, 11));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetWaitForUpdateListByComputeId, GetUpdateReportFileById, GetUpdateReportFileList,
             GetUpdateReportFileComputeList, GetUpdateReportFileComputeByPId);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetComputeList);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TUpdateReportFileRule
