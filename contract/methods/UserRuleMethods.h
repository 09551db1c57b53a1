#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TUserRule, which TUserRuleClient calls.
namespace TUserRule {

inline constexpr QStringView Class = u"TUserRule";

inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)> UpdatePassword{
    Class, u"UpdatePassword"};
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> UpdateUserName{
    Class, u"UpdateUserName"};
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> UpdateUserRole{
    Class, u"UpdateUserRole"};
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&, QString&, QString&)>
    Login{Class, u"Login"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> Save{
    Class, u"Save"};
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> UpdateRoleName{
    Class, u"UpdateRoleName"};
inline constexpr RpcMethod<OleVariant()> GetRole{Class, u"GetRole"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetUserByUserNameAndPass{
    Class, u"GetUserByUserNameAndPass"};
inline constexpr RpcMethod<bool(const QString&, QString&, QString&, QString&)> LoginWithFingerPrint{
    Class, u"LoginWithFingerPrint"};
inline constexpr RpcMethod<bool(const QString&, const QString&, int, bool, int&)> CheckUserAccredit{
    Class, u"CheckUserAccredit"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetAll, UpdatePassword, UpdateUserName, UpdateUserRole, Login, Save, UpdateRoleName, GetRole,
    GetUserByUserNameAndPass, LoginWithFingerPrint, CheckUserAccredit);

// Who may call what: the methods that open, or change with or without a right. Users, roles and
// rights are the users window's, right 12.
inline constexpr auto Access = rpcAccessList(
    rpcOpen(Login, u"the login itself"), rpcOpen(LoginWithFingerPrint, u"the login itself"),
    rpcOpen(UpdatePassword, u"the login window's password change, which proves the old "
                            u"password; an administrator's reset asks right 12 itself"),
    rpcRightNamed(Save, 12), rpcRightNamed(UpdateUserName, 12), rpcRightNamed(UpdateUserRole, 12),
    rpcRightNamed(UpdateRoleName, 12),
    rpcNoRight(CheckUserAccredit, u"checks another user's password or finger for a one-time grant "
                                  u"or the lock, and journals a fingerprint check"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetRole);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetUserByUserNameAndPass);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TUserRule
