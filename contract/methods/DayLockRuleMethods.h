#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TDayLockRule, which TDayLockRuleClient calls.
namespace TDayLockRule {

inline constexpr QStringView Class = u"TDayLockRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkablenessDateTime{
    Class, u"GetWorkablenessDateTime"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDayLockDateTime{Class,
                                                                          u"GetDayLockDateTime"};
// (shop id, start, end, user id): true when the period was locked, or unlocked.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&)>
    LockData{Class, u"LockData"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&)>
    UnlockData{Class, u"UnlockData"};

// (shop id, checkout id): true when the checkout lies in a locked business day of its shop.
inline constexpr RpcMethod<bool(const QString&, const QString&)> GetCheckoutIdIsLock{
    Class, u"GetCheckoutIdIsLock"};
// (shop id, recharge id): true when the recharge lies in a locked business day of its shop.
inline constexpr RpcMethod<bool(const QString&, const QString&)> GetSupplentIdIsLock{
    Class, u"GetSupplentIdIsLock"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetWorkablenessDateTime, GetDayLockDateTime, LockData,
                                          UnlockData, GetCheckoutIdIsLock, GetSupplentIdIsLock);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRight(LockData, 278, u"你没有日结的权限!"),
                                             rpcRight(UnlockData, 279, u"你没有反日结的权限!"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetWorkablenessDateTime, GetDayLockDateTime, GetCheckoutIdIsLock, GetSupplentIdIsLock);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TDayLockRule
