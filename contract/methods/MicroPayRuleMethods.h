#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TMicroPayRule, which TMicroPayRuleClient calls.
namespace TMicroPayRule {

inline constexpr QStringView Class = u"TMicroPayRule";

inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)> SetProcessID{
    Class, u"SetProcessID"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> CheckCheckoutIDIsRefund{
    Class, u"CheckCheckoutIDIsRefund"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(SetProcessID, CheckCheckoutIDIsRefund);

} // namespace TMicroPayRule
