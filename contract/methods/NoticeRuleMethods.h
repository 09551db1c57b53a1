#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TNoticeRule, which TNoticeRuleClient calls.
namespace TNoticeRule {

inline constexpr QStringView Class = u"TNoticeRule";

inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(int)> GetByAutoId{Class, u"GetByAutoId"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByAutoId{Class, u"DeleteByAutoId"};
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> DeleteByNowTime{
    Class, u"DeleteByNowTime"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<int()> GetNewAutoID{Class, u"GetNewAutoID"};
inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&)> GetShowData{
    Class, u"GetShowData"};
inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&)>
    GetAwokeShowData{Class, u"GetAwokeShowData"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetByAutoId, DeleteByAutoId, DeleteByNowTime,
                                          Save, GetNewAutoID, GetShowData, GetAwokeShowData);

// Who may call what: the methods that open, or change with or without a right.
// Notices, right 134.
inline constexpr auto Access = rpcAccessList(
    rpcRightNamed(Save, 134), rpcRightNamed(DeleteByAutoId, 134),
    rpcRightNamed(DeleteByNowTime, 134), rpcNoRight(GetNewAutoID, AccessReason::NewId));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetByAutoId, GetShowData, GetAwokeShowData);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TNoticeRule
