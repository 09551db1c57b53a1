#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TClientRule, which TClientRuleClient calls.
namespace TClientRule {

inline constexpr QStringView Class = u"TClientRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAllCabinetByShopId{
    Class, u"GetAllCabinetByShopId"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCancostmoneyByID{Class,
                                                                           u"GetCancostmoneyByID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAllCabinetByShopId, GetCancostmoneyByID);

} // namespace TClientRule
