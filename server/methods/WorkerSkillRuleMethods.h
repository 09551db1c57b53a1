#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerSkillRule, which TWorkerSkillRuleClient calls.
namespace TWorkerSkillRule {

inline constexpr QStringView Class = u"TWorkerSkillRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopId{Class, u"GetByShopId"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByShopId);

} // namespace TWorkerSkillRule
