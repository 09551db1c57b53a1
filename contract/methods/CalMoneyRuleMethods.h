#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCalMoneyRule, which TCalMoneyRuleClient calls.
namespace TCalMoneyRule {

inline constexpr QStringView Class = u"TCalMoneyRule";

inline constexpr RpcMethod<OleVariant()> GetParameterListData{Class, u"GetParameterListData"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetFunctionDataForRun{
    Class, u"GetFunctionDataForRun"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetParameterListData, GetFunctionDataForRun);

} // namespace TCalMoneyRule
