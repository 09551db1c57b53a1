#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSoundRule, which TSoundRuleClient calls.
namespace TSoundRule {

inline constexpr QStringView Class = u"TSoundRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllPlaySound{Class, u"GetAllPlaySound"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetAllPlaySound);

} // namespace TSoundRule
