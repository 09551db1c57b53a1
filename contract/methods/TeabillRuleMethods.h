#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TTeabillRule, which TTeabillRuleClient calls.
namespace TTeabillRule {

inline constexpr QStringView Class = u"TTeabillRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetTeabillDetail{Class, u"GetTeabillDetail"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetTeabillEfficiency{Class, u"GetTeabillEfficiency"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetTeabillDetail, GetTeabillEfficiency);

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetTeabillDetail, GetTeabillEfficiency);

static_assert(rpcDeclaresEveryMethod<All, Reads>());

} // namespace TTeabillRule
