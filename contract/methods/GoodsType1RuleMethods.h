#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TGoodsType1Rule, which TGoodsType1RuleClient calls.
namespace TGoodsType1Rule {

inline constexpr QStringView Class = u"TGoodsType1Rule";

inline constexpr RpcMethod<OleVariant(bool, bool)> GetAll{Class, u"GetAll"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll);

} // namespace TGoodsType1Rule
