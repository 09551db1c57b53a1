#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TStorageRule, which TStorageRuleClient calls.
namespace TStorageRule {

inline constexpr QStringView Class = u"TStorageRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetRizivStorageMonth{
    Class, u"GetRizivStorageMonth"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetByMonthAndShopID{Class, u"GetByMonthAndShopID"};
// A quantity, not an amount: it travels as the double the class declares.
inline constexpr RpcMethod<double(const QString&, const QString&, const QString&, const QString&)>
    GetAmoutByGoodsID{Class, u"GetAmoutByGoodsID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetByMonthAndShopIDAndDepotID{Class, u"GetByMonthAndShopIDAndDepotID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetRizivStorageMonth, GetByMonthAndShopID, GetAmoutByGoodsID,
                                          GetByMonthAndShopIDAndDepotID);

} // namespace TStorageRule
