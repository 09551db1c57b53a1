#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerRule, which TWorkerRuleClient calls.
namespace TWorkerRule {

inline constexpr QStringView Class = u"TWorkerRule";

inline constexpr RpcMethod<OleVariant(bool)> GetAllNatural{Class, u"GetAllNatural"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVNaturalByShopID{Class,
                                                                           u"GetVNaturalByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNaturalByShopID{Class,
                                                                          u"GetNaturalByShopID"};
inline constexpr RpcMethod<OleVariant(bool)> GetWorkerList{Class, u"GetWorkerList"};
inline constexpr RpcMethod<OleVariant(bool)> GetVAllNatural{Class, u"GetVAllNatural"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetStartWorkingDataByShop{
    Class, u"GetStartWorkingDataByShop"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAllNatural, GetVNaturalByShopID, GetNaturalByShopID,
                                          GetWorkerList, GetVAllNatural, GetStartWorkingDataByShop);

} // namespace TWorkerRule
