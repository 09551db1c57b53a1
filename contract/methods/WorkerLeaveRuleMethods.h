#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerLeaveRule, which TWorkerLeaveRuleClient calls.
namespace TWorkerLeaveRule {

inline constexpr QStringView Class = u"TWorkerLeaveRule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetBetweenDate{Class, u"GetBetweenDate"};
// -1: no row, the table's fields.
inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetByWorkerIDAndDate{
    Class, u"GetByWorkerIDAndDate"};
inline constexpr RpcMethod<OleVariant(Text)> GetByWorkerID{Class, u"GetByWorkerID"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByAutoID{Class, u"DeleteByAutoID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetNotEndLeave{Class, u"GetNotEndLeave"};
inline constexpr RpcMethod<bool(Text)> AutoLeave{Class, u"AutoLeave"};
inline constexpr RpcMethod<bool(Text, Text, Text)> CheckIsCorssed{Class, u"CheckIsCorssed"};
inline constexpr RpcMethod<bool(int)> UpdateIsStop{Class, u"UpdateIsStop"};
inline constexpr RpcMethod<bool(int)> UpdateEedLeaveTime{Class, u"UpdateEedLeaveTime"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetUnLeaveByWorkerId{Class,
                                                                        u"GetUnLeaveByWorkerId"};
inline constexpr RpcMethod<OleVariant(int, Text)> GetLeaveAwokeByDay{Class, u"GetLeaveAwokeByDay"};
inline constexpr RpcMethod<OleVariant(int, Text)> GetAwokeLeaveAwokeByDay{
    Class, u"GetAwokeLeaveAwokeByDay"};
inline constexpr RpcMethod<bool(Text)> GetIsWorkerInLeave{Class, u"GetIsWorkerInLeave"};
inline constexpr RpcMethod<bool(Text, Text)> CheckWorkerDontLeave{Class, u"CheckWorkerDontLeave"};
// Ends an open leave at aEndLeaveTime with the day count aDayCount (text); false, with the
// reason, when it was ended already or is gone.
inline constexpr RpcMethod<bool(int, Text, Text, QString&)> EndLeave{Class, u"EndLeave"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetBetweenDate, GetByAutoID, GetByWorkerIDAndDate, GetByWorkerID, DeleteByAutoID,
                  Save, GetNotEndLeave, AutoLeave, CheckIsCorssed, UpdateIsStop, UpdateEedLeaveTime,
                  GetUnLeaveByWorkerId, GetLeaveAwokeByDay, GetAwokeLeaveAwokeByDay,
                  GetIsWorkerInLeave, CheckWorkerDontLeave, EndLeave);

// Who may call what: the methods that open, or change with or without a right.
// A leave entered (99) or changed (100), deleted (100) or ended: from the leave list with 250,
// from the board's technician menu with 100, so either lets the server end it.
inline constexpr auto Access =
    rpcAccessList(rpcNoRight(UpdateEedLeaveTime, AccessReason::Queue),
                  rpcNoRight(UpdateIsStop, AccessReason::Queue), rpcAnyRight(Save, 99, 100),
                  rpcRightNamed(DeleteByAutoID, 100), rpcAnyRight(EndLeave, 100, 250));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetBetweenDate, GetByAutoID, GetByWorkerIDAndDate, GetByWorkerID, CheckIsCorssed,
             GetUnLeaveByWorkerId, GetLeaveAwokeByDay, GetAwokeLeaveAwokeByDay, GetIsWorkerInLeave,
             CheckWorkerDontLeave);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetNotEndLeave, AutoLeave);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TWorkerLeaveRule
