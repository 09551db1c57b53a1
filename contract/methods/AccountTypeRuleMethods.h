#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TAccountTypeRule, which TAccountTypeRuleClient calls.
namespace TAccountTypeRule {

inline constexpr QStringView Class = u"TAccountTypeRule";

inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetByID, Save);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 69));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetByID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TAccountTypeRule
