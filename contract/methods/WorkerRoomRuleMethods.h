#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerRoomRule, which TWorkerRoomRuleClient calls.
namespace TWorkerRoomRule {

inline constexpr QStringView Class = u"TWorkerRoomRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerRoomData{Class,
                                                                         u"GetWorkerRoomData"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetWorkerRoomData);

} // namespace TWorkerRoomRule
