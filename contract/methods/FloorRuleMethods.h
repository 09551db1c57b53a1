#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TFloorRule, which TFloorRuleClient calls.
namespace TFloorRule {

inline constexpr QStringView Class = u"TFloorRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByShopID, Save);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 27));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByShopID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TFloorRule
