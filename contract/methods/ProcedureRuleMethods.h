#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TProcedureRule, which TProcedureRuleClient calls.
namespace TProcedureRule {

inline constexpr QStringView Class = u"TProcedureRule";

inline constexpr RpcMethod<void(const QString&, const QString&, const QString&, const QString&)>
    GetProcedure{Class, u"GetProcedure"};
inline constexpr RpcMethod<bool(const OleVariant&, const QString&, const QString&, const QString&,
                                const QString&, int, QString&)>
    UpdateIDByTable{Class, u"UpdateIDByTable"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetProcedure, UpdateIDByTable);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(UpdateIDByTable, 20));

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetProcedure);

static_assert(rpcDeclaresEveryMethod<All, Access, Unserved>());

} // namespace TProcedureRule
