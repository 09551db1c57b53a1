#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSoundRule, which TSoundRuleClient calls.
namespace TSoundRule {

inline constexpr QStringView Class = u"TSoundRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllPlaySound{Class, u"GetAllPlaySound"};

inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SavePlaySound{Class,
                                                                                  u"SavePlaySound"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetAllPlaySound, Save, SavePlaySound);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(
    rpcRightNamed(Save, 11), rpcNoRight(SavePlaySound, u"asks the room's speaker to play"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetAllPlaySound);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TSoundRule
