#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerLeaveRule, which TWorkerLeaveRuleClient calls.
namespace TWorkerLeaveRule {

inline constexpr QStringView Class = u"TWorkerLeaveRule";

inline constexpr RpcMethod<OleVariant(int, const QString&)> GetAwokeLeaveAwokeByDay{
    Class, u"GetAwokeLeaveAwokeByDay"};

inline constexpr RpcMethod<bool(const QString&)> GetIsWorkerInLeave{Class, u"GetIsWorkerInLeave"};

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetBetweenDate{Class, u"GetBetweenDate"};
inline constexpr RpcMethod<bool(int)> UpdateIsStop{Class, u"UpdateIsStop"};
inline constexpr RpcMethod<bool(int)> UpdateEedLeaveTime{Class, u"UpdateEedLeaveTime"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetUnLeaveByWorkerId{
    Class, u"GetUnLeaveByWorkerId"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetAwokeLeaveAwokeByDay, GetIsWorkerInLeave, GetBetweenDate, UpdateIsStop,
                  UpdateEedLeaveTime, GetUnLeaveByWorkerId);

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(rpcNoRight(UpdateEedLeaveTime, AccessReason::Queue),
                                             rpcNoRight(UpdateIsStop, AccessReason::Queue));

} // namespace TWorkerLeaveRule
