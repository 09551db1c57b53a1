#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSmartListRule, which TSmartListRuleClient calls.
namespace TSmartListRule {

inline constexpr QStringView Class = u"TSmartListRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll);

} // namespace TSmartListRule
