#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSearchConditionRule, which TSearchConditionRuleClient calls.
namespace TSearchConditionRule {

inline constexpr QStringView Class = u"TSearchConditionRule";

inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetBase{Class, u"GetBase"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetBase);

} // namespace TSearchConditionRule
