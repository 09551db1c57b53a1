#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TConsumeRule, which TConsumeRuleClient calls.
namespace TConsumeRule {

inline constexpr QStringView Class = u"TConsumeRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, bool)> CheckWorkerIsClock{
    Class, u"CheckWorkerIsClock"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> CheckNotCheckOutForSpecialSwitch{
    Class, u"CheckNotCheckOutForSpecialSwitch"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(CheckWorkerIsClock, CheckNotCheckOutForSpecialSwitch);

} // namespace TConsumeRule
