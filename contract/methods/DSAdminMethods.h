#pragma once

#include "rpc/RpcMethod.h"

// The server's own class, which the connection pool probes idle connections
// with.
namespace DSAdmin {

inline constexpr QStringView Class = u"DSAdmin";

inline constexpr RpcMethod<QString()> GetPlatformName{Class, u"GetPlatformName"};

inline constexpr auto All = rpcMethodList(GetPlatformName);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access =
    rpcAccessList(rpcOpen(GetPlatformName, u"the pool's probe of an idle connection"));

static_assert(rpcDeclaresEveryMethod<All, Access>());

} // namespace DSAdmin
