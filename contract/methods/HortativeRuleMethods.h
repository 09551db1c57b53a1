#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class THortativeRule, which THortativeRuleClient calls: the workers'
// rewards and penalties.
namespace THortativeRule {

inline constexpr QStringView Class = u"THortativeRule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetVAll{Class, u"GetVAll"};
inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetVByWorkerIDAndDate{
    Class, u"GetVByWorkerIDAndDate"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByAutoID{Class, u"DeleteByAutoID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetVAllForSum{Class, u"GetVAllForSum"};
inline constexpr RpcMethod<OleVariant(Text)> GetPKRuleByShopID{Class, u"GetPKRuleByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SavePKRule{Class,
                                                                               u"SavePKRule"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetVAll, GetByAutoID, GetVByWorkerIDAndDate, Save, DeleteByAutoID, GetVAllForSum,
                  GetPKRuleByShopID, SavePKRule);

// Who may call what (the others need a logged-in user).
// Rewards and penalties: entered or changed (39), deleted (40).
inline constexpr auto Access = rpcAccessList(rpcRight(Save, 39), rpcRight(DeleteByAutoID, 40));

} // namespace THortativeRule
