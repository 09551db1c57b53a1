#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TPopedom, which TPopedomClient calls.
namespace TPopedom {

inline constexpr QStringView Class = u"TPopedom";

inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(bool)> GetAllByWorker{Class, u"GetAllByWorker"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetAllByWorker);

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetAllByWorker);

static_assert(rpcDeclaresEveryMethod<All, Reads>());

} // namespace TPopedom
