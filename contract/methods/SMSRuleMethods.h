#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSMSRule, which TSMSRuleClient calls.
namespace TSMSRule {

inline constexpr QStringView Class = u"TSMSRule";

inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> Save{
    Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(Save);

} // namespace TSMSRule
