#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TClientVisitRule, which TClientVisitRuleClient calls.
namespace TClientVisitRule {

inline constexpr QStringView Class = u"TClientVisitRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetAwokeVByNextDateShopID{
    Class, u"GetAwokeVByNextDateShopID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAwokeVByNextDateShopID);

} // namespace TClientVisitRule
