#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TTalkRule, which TTalkRuleClient calls.
namespace TTalkRule {

inline constexpr QStringView Class = u"TTalkRule";

inline constexpr RpcMethod<OleVariant(const QString&, int)> GetAwokeDataByAwoke{
    Class, u"GetAwokeDataByAwoke"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAwokeDataByAwoke);

} // namespace TTalkRule
