#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TBatchMemberSupplementRule, which
// TBatchMemberSupplementRuleClient calls: member cards made in a batch with a first recharge.
namespace TBatchMemberSupplementRule {

inline constexpr QStringView Class = u"TBatchMemberSupplementRule";

inline constexpr RpcMethod<OleVariant()> GetClient{Class, u"GetClient"};
inline constexpr RpcMethod<OleVariant()> GetMemberByTime{Class, u"GetMemberByTime"};
inline constexpr RpcMethod<OleVariant()> GetSupplement{Class, u"GetSupplement"};
inline constexpr RpcMethod<OleVariant()> GetSupplementByTime{Class, u"GetSupplementByTime"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&,
                                const OleVariant&, int&, QString&)>
    Save{Class, u"Save"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveByAllDelta{
    Class, u"SaveByAllDelta"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetClient, GetMemberByTime, GetSupplement,
                                          GetSupplementByTime, Save, SaveByAllDelta);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcAllRightsNamed(SaveByAllDelta, 7, 9));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetClient, GetMemberByTime, GetSupplement, GetSupplementByTime);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(Save);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TBatchMemberSupplementRule
