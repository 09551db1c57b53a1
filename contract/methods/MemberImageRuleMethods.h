#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TMemberImageRule, which TMemberImageRuleClient calls: members'
// photos.
namespace TMemberImageRule {

inline constexpr QStringView Class = u"TMemberImageRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByMemberID{Class, u"GetByMemberID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByMemberID, Save);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcAnyRight(Save, 7, 95));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByMemberID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TMemberImageRule
