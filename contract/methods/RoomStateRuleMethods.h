#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TRoomStateRule, which TRoomStateRuleClient calls.
namespace TRoomStateRule {

inline constexpr QStringView Class = u"TRoomStateRule";

inline constexpr RpcMethod<QString(const QString&)> GenHandBrandJson{Class, u"GenHandBrandJson"};
inline constexpr RpcMethod<QString(const QString&)> GetHandBrandJson{Class, u"GetHandBrandJson"};
inline constexpr RpcMethod<void(const QString&)> GenWorkerStateJson{Class, u"GenWorkerStateJson"};
inline constexpr RpcMethod<OleVariant(const QString&)> GenHandBrandData{Class, u"GenHandBrandData"};
inline constexpr RpcMethod<TParams(const QString&)> GetRoomForShow{Class, u"GetRoomForShow"};
inline constexpr RpcMethod<TParams(const QString&)> GetOnlyRoomForShow{Class,
                                                                       u"GetOnlyRoomForShow"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GenHandBrandJson, GetHandBrandJson, GenWorkerStateJson,
                                          GenHandBrandData, GetRoomForShow, GetOnlyRoomForShow);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access =
    rpcAccessList(rpcNoRight(GenHandBrandData, u"prepares the board data again"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetRoomForShow, GetOnlyRoomForShow);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(GenHandBrandJson, GetHandBrandJson, GenWorkerStateJson);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TRoomStateRule
