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

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(rpcRightNamed(UpdateIDByTable, 20));

} // namespace TProcedureRule
