#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCardChangeRule, which TCardChangeRuleClient calls.
namespace TCardChangeRule {

inline constexpr QStringView Class = u"TCardChangeRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, int, const QString&)>
    GetAwokeBetweenDate{Class, u"GetAwokeBetweenDate"};

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetBetweenDate{Class, u"GetBetweenDate"};
inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetCardChangeByClient{Class, u"GetCardChangeByClient"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&)>
    GetCardChangeInfo{Class, u"GetCardChangeInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetCardChangeTotalInfo{Class, u"GetCardChangeTotalInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetGroupByShopIDByDate{
    Class, u"GetGroupByShopIDByDate"};
inline constexpr RpcMethod<void(const OleVariant&, const QString&, const QString&, int&, QString&)>
    SaveAndModifyClient{Class, u"SaveAndModifyClient"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetAwokeBetweenDate, GetBetweenDate, GetByAutoID, Save, GetCardChangeByClient,
    GetCardChangeInfo, GetCardChangeTotalInfo, GetGroupByShopIDByDate, SaveAndModifyClient);

// Who may call what: the methods that open, or change with or without a right.
// Card transfer (117) and replacement (118). The rights that depend on the members the set
// names are asked by the methods themselves: 267 to replace the card of another shop's member,
// 143 to transfer between members of two shops (docs/server/members.md).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 117, 118), rpcAnyRight(SaveAndModifyClient, 117, 118));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetAwokeBetweenDate, GetBetweenDate, GetByAutoID, GetCardChangeByClient);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(GetCardChangeInfo, GetCardChangeTotalInfo, GetGroupByShopIDByDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TCardChangeRule
