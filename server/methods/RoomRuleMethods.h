#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TRoomRule, which TRoomRuleClient calls.
namespace TRoomRule {

inline constexpr QStringView Class = u"TRoomRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRoomCostType{Class, u"GetRoomCostType"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllCall{Class, u"GetAllCall"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRoomArea{Class, u"GetRoomArea"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByShopID, GetRoomCostType, GetAllCall, GetRoomArea);

} // namespace TRoomRule
