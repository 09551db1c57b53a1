#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TClientVisitRule, which TClientVisitRuleClient calls.
namespace TClientVisitRule {

inline constexpr QStringView Class = u"TClientVisitRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetAwokeVByNextDateShopID{
    Class, u"GetAwokeVByNextDateShopID"};

inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)> GetVByShopID{
    Class, u"GetVByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetRizivVByShopID{Class, u"GetRizivVByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVByClientID{Class, u"GetVByClientID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetVByNextDateShopID{
    Class, u"GetVByNextDateShopID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetAwokeVByNextDateShopID, GetAll, GetVByShopID, GetRizivVByShopID, Save,
                  DeleteByID, GetByAutoID, GetVByClientID, GetVByNextDateShopID);

// Who may call what: the methods that open, or change with or without a right.
// Return visits: adding (123), editing (124), deleting (125).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 123, 124), rpcRight(DeleteByID, 125));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAwokeVByNextDateShopID, GetVByShopID, GetByAutoID,
                                       GetVByClientID, GetVByNextDateShopID);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetAll, GetRizivVByShopID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TClientVisitRule
