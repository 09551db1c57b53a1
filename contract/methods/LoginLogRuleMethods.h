#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TLoginLogRule, which TLoginLogRuleClient calls.
namespace TLoginLogRule {

inline constexpr QStringView Class = u"TLoginLogRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)> GetAllByTime{
    Class, u"GetAllByTime"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<void(const QString&, const QString&, const QString&)> SaveLoginLog{
    Class, u"SaveLoginLog"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAllByTime, Save, SaveLoginLog);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access =
    rpcAccessList(rpcNoRight(Save, u"the login journal; the server writes who logged in"),
                  rpcNoRight(SaveLoginLog, u"the login journal; the server writes who logged in"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAllByTime);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TLoginLogRule
