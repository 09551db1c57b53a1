#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerRoomRule, which TWorkerRoomRuleClient calls: the
// technicians' rooms.
namespace TWorkerRoomRule {

inline constexpr QStringView Class = u"TWorkerRoomRule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant(Text)> GetWorkerRoomData{Class, u"GetWorkerRoomData"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetWorkerRoomData, Save);

// Who may call what: the methods that open, or change with or without a right.
// The technician-room editor (11).
inline constexpr auto Access = rpcAccessList(rpcRight(Save, 11));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetWorkerRoomData);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TWorkerRoomRule
