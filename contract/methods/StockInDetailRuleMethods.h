#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TStockInDetailRule (stock sheets), which
// TStockInDetailRuleClient calls.
namespace TStockInDetailRule {

inline constexpr QStringView Class = u"TStockInDetailRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<void(const QString&, const OleVariant&, int&, QString&)>
    SaveByAllDelta{Class, u"SaveByAllDelta"};
inline constexpr RpcMethod<OleVariant(const QString&, int)> GetByAutoID{Class, u"GetByAutoID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByID, SaveByAllDelta, GetByAutoID);

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(rpcAnyRight(SaveByAllDelta, 44, 47, 50));

} // namespace TStockInDetailRule
