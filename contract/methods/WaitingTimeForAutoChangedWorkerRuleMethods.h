#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWaitingTimeForAutoChangedWorkerRule, which
// TWaitingTimeForAutoChangedWorkerRuleClient calls.
namespace TWaitingTimeForAutoChangedWorkerRule {

inline constexpr QStringView Class = u"TWaitingTimeForAutoChangedWorkerRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetData{Class, u"GetData"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAutoWorkerQueueTimeData{
    Class, u"GetAutoWorkerQueueTimeData"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> AutoWorkerQueueTimeSave{
    Class, u"AutoWorkerQueueTimeSave"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetData, Save, GetAutoWorkerQueueTimeData, AutoWorkerQueueTimeSave);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access =
    rpcAccessList(rpcRightNamed(Save, 11), rpcRightNamed(AutoWorkerQueueTimeSave, 11));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetData, GetAutoWorkerQueueTimeData);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TWaitingTimeForAutoChangedWorkerRule
