#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TExpensesRule, which TExpensesRuleClient calls.
namespace TExpensesRule {

inline constexpr QStringView Class = u"TExpensesRule";

inline constexpr RpcMethod<OleVariant(const QString&, int)> GetRizivDataByAwoke{
    Class, u"GetRizivDataByAwoke"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetRizivDataByAwoke);

} // namespace TExpensesRule
