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

// Who may call what: the methods that open, or change with or without a right.
// Rewards and penalties: entered or changed (39), deleted (40).
inline constexpr auto Access = rpcAccessList(rpcRight(Save, 39), rpcRight(DeleteByAutoID, 40));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetVAll, GetByAutoID, GetVByWorkerIDAndDate);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetVAllForSum, GetPKRuleByShopID, SavePKRule);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace THortativeRule
