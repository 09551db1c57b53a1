#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TDepurateRule, which TDepurateRuleClient calls.
namespace TDepurateRule {

inline constexpr QStringView Class = u"TDepurateRule";

inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, const QString&)>
    AddRoom{Class, u"AddRoom"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, const QString&,
                               const QString&, int, int, int, int)>
    AddRoomWithReceive{Class, u"AddRoomWithReceive"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&)>
    SetDepurateState{Class, u"SetDepurateState"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetDepurateDataByDate{Class, u"GetDepurateDataByDate"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDepurateDataToMonitor{
    Class, u"GetDepurateDataToMonitor"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)> CheckRoomIsDepurate{
    Class, u"CheckRoomIsDepurate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetDepurateEfficiency{Class, u"GetDepurateEfficiency"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)> SetCheckupState{
    Class, u"SetCheckupState"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> SetHandBrandOutRoom{
    Class, u"SetHandBrandOutRoom"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    AddRoom, AddRoomWithReceive, SetDepurateState, GetDepurateDataByDate, GetDepurateDataToMonitor,
    CheckRoomIsDepurate, GetDepurateEfficiency, SetCheckupState, SetHandBrandOutRoom);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access =
    rpcAccessList(rpcNoRight(AddRoom, AccessReason::RoomState),
                  rpcNoRight(AddRoomWithReceive, AccessReason::RoomState),
                  rpcNoRight(SetDepurateState, AccessReason::RoomState));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetDepurateDataByDate, GetDepurateDataToMonitor, GetDepurateEfficiency);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(CheckRoomIsDepurate, SetCheckupState, SetHandBrandOutRoom);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TDepurateRule
