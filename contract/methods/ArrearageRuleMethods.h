#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TArrearageRule, which TArrearageRuleClient calls.
namespace TArrearageRule {

inline constexpr QStringView Class = u"TArrearageRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetAwokeVArrearageByShopID{Class, u"GetAwokeVArrearageByShopID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAwokeVArrearageByShopID);

} // namespace TArrearageRule
