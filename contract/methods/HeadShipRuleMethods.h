#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class THeadShipRule, which THeadShipRuleClient calls.
namespace THeadShipRule {

inline constexpr QStringView Class = u"THeadShipRule";

inline constexpr RpcMethod<OleVariant(bool)> GetTraitAll{Class, u"GetTraitAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPlusAll{Class, u"GetPlusAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetHeadShipMixedAll{Class,
                                                                           u"GetHeadShipMixedAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllMinisterHeadShip{
    Class, u"GetAllMinisterHeadShip"};
inline constexpr RpcMethod<OleVariant(bool, bool)> GetByQueue{Class, u"GetByQueue"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetTraitAll, GetPlusAll, GetHeadShipMixedAll, GetAllMinisterHeadShip, GetByQueue);

} // namespace THeadShipRule
