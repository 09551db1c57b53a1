#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TExpenseCardMoneyChangeRule (money moved between consumption
// cards), which TExpenseCardMoneyChangeRuleClient calls.
namespace TExpenseCardMoneyChangeRule {

inline constexpr QStringView Class = u"TExpenseCardMoneyChangeRule";

inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> Save{
    Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetBetweenDate{Class, u"GetBetweenDate"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(Save, GetBetweenDate);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRight(Save, 117));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetBetweenDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TExpenseCardMoneyChangeRule
