#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TServiceFeeRule, which TServiceFeeRuleClient calls.
namespace TServiceFeeRule {

inline constexpr QStringView Class = u"TServiceFeeRule";

inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(Save, GetAll);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcAnyRight(Save, 113, 11));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TServiceFeeRule
