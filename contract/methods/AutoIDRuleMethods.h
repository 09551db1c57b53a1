#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TAutoIDRule, which TAutoIDRuleClient calls.
namespace TAutoIDRule {

inline constexpr QStringView Class = u"TAutoIDRule";

inline constexpr RpcMethod<int(int, int)> GetNewAutoID{Class, u"GetNewAutoID"};
inline constexpr RpcMethod<QString(int, int)> GetNewStringID{Class, u"GetNewStringID"};
inline constexpr RpcMethod<QString(const QString&)> GetNewJoinID{Class, u"GetNewJoinID"};
inline constexpr RpcMethod<QString(const QString&)> GetNewPayID{Class, u"GetNewPayID"};
inline constexpr RpcMethod<int(int, int, int, const QString&, QString&)> GetNewStringIDSByShop{
    Class, u"GetNewStringIDSByShop"};
inline constexpr RpcMethod<QString(int, const QString&)> GetNewStringIDByShop{
    Class, u"GetNewStringIDByShop"};
inline constexpr RpcMethod<QString(int, const QString&)> GetNewStringIDByShopRemote{
    Class, u"GetNewStringIDByShopRemote"};
inline constexpr RpcMethod<QString(const QString&)> GetNewPayListID{Class, u"GetNewPayListID"};
inline constexpr RpcMethod<QString(const QString&)> GetNewArchivesId{Class, u"GetNewArchivesId"};
inline constexpr RpcMethod<OleVariant(const OleVariant&, int, int)> ProcessAutoID{Class,
                                                                                  u"ProcessAutoID"};
inline constexpr RpcMethod<void(RpcVar<RpcJson>, int, int)> ProcessAutoIDByDataSet{
    Class, u"ProcessAutoIDByDataSet"};
inline constexpr RpcMethod<void(RpcVar<RpcJson>, int, int, const QString&)>
    ProcessAutoIDByDataSetByShop{Class, u"ProcessAutoIDByDataSetByShop"};
inline constexpr RpcMethod<void(RpcVar<RpcJson>, const QString&)> ProcessUpdateIndexByDataSet{
    Class, u"ProcessUpdateIndexByDataSet"};
inline constexpr RpcMethod<int(const QString&, int)> GetUpdateIndexs{Class, u"GetUpdateIndexs"};
inline constexpr RpcMethod<bool()> GetIsDataSnapMiddleWare{Class, u"GetIsDataSnapMiddleWare"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetNewAutoID, GetNewStringID, GetNewJoinID, GetNewPayID, GetNewStringIDSByShop,
    GetNewStringIDByShop, GetNewStringIDByShopRemote, GetNewPayListID, GetNewArchivesId,
    ProcessAutoID, ProcessAutoIDByDataSet, ProcessAutoIDByDataSetByShop,
    ProcessUpdateIndexByDataSet, GetUpdateIndexs, GetIsDataSnapMiddleWare);

// Who may call what: the methods that open, or change with or without a right.
// Every new id is taken from a counter the server keeps, before the row that carries it is
// saved under the save's own right.
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(GetNewAutoID, AccessReason::NewId), rpcNoRight(GetNewStringID, AccessReason::NewId),
    rpcNoRight(GetNewJoinID, AccessReason::NewId), rpcNoRight(GetNewPayID, AccessReason::NewId),
    rpcNoRight(GetNewStringIDSByShop, AccessReason::NewId),
    rpcNoRight(GetNewStringIDByShop, AccessReason::NewId),
    rpcNoRight(GetNewStringIDByShopRemote, AccessReason::NewId),
    rpcNoRight(GetNewPayListID, AccessReason::NewId),
    rpcNoRight(GetNewArchivesId, AccessReason::NewId));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetIsDataSnapMiddleWare);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(ProcessAutoID, ProcessAutoIDByDataSet, ProcessAutoIDByDataSetByShop,
                ProcessUpdateIndexByDataSet, GetUpdateIndexs);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TAutoIDRule
