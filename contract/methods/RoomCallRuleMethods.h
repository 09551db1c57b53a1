/*
 * Describes the remote calls of one server class as compile-time constants, so that a call's
 * signature, class name and method name stand in one place. Each constant goes into the full list
 * of methods and then into one of three groups: callable under a stated reason, plain read, or not
 * served. The groups hold 6, 3 and 8 methods, which add up to the 17 declared, and a static
 * assertion at the end checks the groups against the full list. A new method therefore takes three
 * edits: its constant, the full list and one group.
 */
#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TRoomCallRule, which TRoomCallRuleClient calls.
namespace TRoomCallRule {

// Has to stand before the method constants, because each of them takes it as its first
// initializer. The view owns no text: it points at a literal that lives as long as the program.
inline constexpr QStringView Class = u"TRoomCallRule";

inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)> GetRoomCallState{
    Class, u"GetRoomCallState"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)> AddNewRoom{
    Class, u"AddNewRoom"};
// The last parameter is a non-const reference, so the caller needs a QString variable of its own
// for it, and a text can come back there beside the int result.
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, QString&)>
    SucceedRoom{Class, u"SucceedRoom"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRoomCallDataByShopID{
    Class, u"GetRoomCallDataByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetRoomCallDataByDate{Class, u"GetRoomCallDataByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetRoomCallEfficiencyDataByDate{Class, u"GetRoomCallEfficiencyDataByDate"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, int)> ProssRoomCall{
    Class, u"ProssRoomCall"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> GetIsAutoTeaByRoomID{
    Class, u"GetIsAutoTeaByRoomID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, bool)> SetRoomAutoTeaStopByRoomID{
    Class, u"SetRoomAutoTeaStopByRoomID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                const QString&)>
    AddWorkerAddClockAwake{Class, u"AddWorkerAddClockAwake"};
// Has the same signature as CancelWorkerAddClockAwakeByRoomID and the same access reason, so
// taking one for the other compiles and passes the access check too.
inline constexpr RpcMethod<bool(const QString&, const QString&)> CancelWorkerAddClockAwake{
    Class, u"CancelWorkerAddClockAwake"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> CancelWorkerAddClockAwakeByRoomID{
    Class, u"CancelWorkerAddClockAwakeByRoomID"};
inline constexpr RpcMethod<bool(const QString&)> CancelTeaAwakeByRoomID{Class,
                                                                        u"CancelTeaAwakeByRoomID"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> CheckWorkerHaveNotStartConsume{
    Class, u"CheckWorkerHaveNotStartConsume"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRemoteRoomCallByServe{
    Class, u"GetRemoteRoomCallByServe"};
// With no return value, the int& and the QString& are the arguments that can carry an outcome
// back.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveRoomCallByServe{
    Class, u"SaveRoomCallByServe"};
// TRoomRule declares a method of this name as well. Class makes them two separate calls, so keep
// the namespace in front when both headers are included.
inline constexpr RpcMethod<void(const QString&)> AsyncNotifyGenerateRoom{
    Class, u"AsyncNotifyGenerateRoom"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetRoomCallState, AddNewRoom, SucceedRoom, GetRoomCallDataByShopID, GetRoomCallDataByDate,
    GetRoomCallEfficiencyDataByDate, ProssRoomCall, GetIsAutoTeaByRoomID,
    SetRoomAutoTeaStopByRoomID, AddWorkerAddClockAwake, CancelWorkerAddClockAwake,
    CancelWorkerAddClockAwakeByRoomID, CancelTeaAwakeByRoomID, CheckWorkerHaveNotStartConsume,
    GetRemoteRoomCallByServe, SaveRoomCallByServe, AsyncNotifyGenerateRoom);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(CancelTeaAwakeByRoomID, AccessReason::RoomState),
    rpcNoRight(CancelWorkerAddClockAwake, AccessReason::RoomState),
    rpcNoRight(CancelWorkerAddClockAwakeByRoomID, AccessReason::RoomState),
    rpcNoRight(SetRoomAutoTeaStopByRoomID, AccessReason::RoomState),
    rpcNoRight(AsyncNotifyGenerateRoom, AccessReason::BoardAgain),
    rpcNoRight(SucceedRoom,
               u"answers a room's open call, which any front desk or technician does"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetRoomCallDataByShopID, GetRoomCallDataByDate, GetRoomCallEfficiencyDataByDate);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    GetRoomCallState, AddNewRoom, ProssRoomCall, GetIsAutoTeaByRoomID, AddWorkerAddClockAwake,
    CheckWorkerHaveNotStartConsume, GetRemoteRoomCallByServe, SaveRoomCallByServe);

// The check sees nothing but these four lists, so a constant left out of them all goes unnoticed.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TRoomCallRule
