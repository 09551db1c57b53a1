#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TAttendanceRule, which TAttendanceRuleClient calls.
namespace TAttendanceRule {

inline constexpr QStringView Class = u"TAttendanceRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, bool)>
    GetByDateID{Class, u"GetByDateID"};
inline constexpr RpcMethod<void(const QString&, const QString&, const QString&, const QString&,
                                const QString&, int&, int&)>
    GetCountByWorkerId{Class, u"GetCountByWorkerId"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetVByDateID{Class, u"GetVByDateID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByDateID, GetCountByWorkerId, Save, GetVByDateID);

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(Save, u"attendance the board records as workers go out and come back"));

} // namespace TAttendanceRule
