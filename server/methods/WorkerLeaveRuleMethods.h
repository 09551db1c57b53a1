#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerLeaveRule, which TWorkerLeaveRuleClient calls.
namespace TWorkerLeaveRule {

inline constexpr QStringView Class = u"TWorkerLeaveRule";

inline constexpr RpcMethod<OleVariant(int, const QString&)> GetAwokeLeaveAwokeByDay{
    Class, u"GetAwokeLeaveAwokeByDay"};

inline constexpr RpcMethod<bool(const QString&)> GetIsWorkerInLeave{Class, u"GetIsWorkerInLeave"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAwokeLeaveAwokeByDay, GetIsWorkerInLeave);

} // namespace TWorkerLeaveRule
