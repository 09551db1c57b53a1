#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TMemberCostRule, which TMemberCostRuleClient calls: time-card
// consumption.
namespace TMemberCostRule {

inline constexpr QStringView Class = u"TMemberCostRule";

inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetVByBetweenDate{
    Class, u"GetVByBetweenDate"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&, int&,
                                QString&)>
    Save{Class, u"Save"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByAutoID{Class, u"DeleteByAutoID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByAutoID, GetVByBetweenDate, Save, DeleteByAutoID);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 41));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByAutoID, GetVByBetweenDate);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(DeleteByAutoID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TMemberCostRule
