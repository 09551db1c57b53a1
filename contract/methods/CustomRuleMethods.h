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

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(rpcRightNamed(SaveTablesLocal, 34));

} // namespace TCustomRule
