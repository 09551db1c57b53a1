#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TStorageRule, which TStorageRuleClient calls.
namespace TStorageRule {

inline constexpr QStringView Class = u"TStorageRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetRizivStorageMonth{
    Class, u"GetRizivStorageMonth"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetByMonthAndShopID{Class, u"GetByMonthAndShopID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetRizivStorageMonth, GetByMonthAndShopID);

} // namespace TStorageRule
