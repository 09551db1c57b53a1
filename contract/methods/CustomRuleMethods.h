#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCustomRule, which TCustomRuleClient calls.
namespace TCustomRule {

inline constexpr QStringView Class = u"TCustomRule";

inline constexpr RpcMethod<bool(const OleVariant&, QString&)> SaveTablesLocal{Class,
                                                                              u"SaveTablesLocal"};
inline constexpr RpcMethod<bool(const OleVariant&, QString&)> SaveTablesRemote{Class,
                                                                               u"SaveTablesRemote"};
inline constexpr RpcMethod<OleVariant(int)> GetTableEmptyForNewRecord{Class,
                                                                      u"GetTableEmptyForNewRecord"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(SaveTablesLocal, SaveTablesRemote, GetTableEmptyForNewRecord);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(SaveTablesLocal, 34));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetTableEmptyForNewRecord);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(SaveTablesRemote);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TCustomRule
