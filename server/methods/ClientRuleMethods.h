#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TClientRule, which TClientRuleClient calls.
namespace TClientRule {

inline constexpr QStringView Class = u"TClientRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAllCabinetByShopId{
    Class, u"GetAllCabinetByShopId"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCancostmoneyByID{Class,
                                                                           u"GetCancostmoneyByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetMemberByTimeByID{Class,
                                                                           u"GetMemberByTimeByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetMonthFeeDataByShopID{
    Class, u"GetMonthFeeDataByShopID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAllCabinetByShopId, GetCancostmoneyByID, GetByID,
                                          GetMemberByTimeByID, GetMonthFeeDataByShopID);

} // namespace TClientRule
