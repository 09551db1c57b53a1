#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCreditRule, which TCreditRuleClient calls.
namespace TCreditRule {

inline constexpr QStringView Class = u"TCreditRule";

using Str = const QString&;

inline constexpr RpcMethod<OleVariant(Str)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str, Str, bool)> GetVByDate{Class, u"GetVByDate"};
inline constexpr RpcMethod<OleVariant(Str, bool)> GetVByClientID{Class, u"GetVByClientID"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&, int&,
                                QString&)>
    Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(Str)> GetVByCheckoutID{Class, u"GetVByCheckoutID"};
inline constexpr RpcMethod<bool(Str, Str, Str, Currency)> UpdateClearCreditDate{
    Class, u"UpdateClearCreditDate"};
inline constexpr RpcMethod<bool(Str, Str, Currency, bool)> UpdateCancelClearCreditData{
    Class, u"UpdateCancelClearCreditData"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str, Str, Str, Str)> GetCreditInfo{
    Class, u"GetCreditInfo"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str, Str)> GetCreditTotalInfo{
    Class, u"GetCreditTotalInfo"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str, Str, Str, Str)> GetClearCreditInfo{
    Class, u"GetClearCreditInfo"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str, Str)> GetClearCreditTotalInfo{
    Class, u"GetClearCreditTotalInfo"};
inline constexpr RpcMethod<OleVariant(Str, Str)> GetGroupByShopIDByDate{Class,
                                                                        u"GetGroupByShopIDByDate"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetByID, GetVByDate, GetVByClientID, Save, GetVByCheckoutID, UpdateClearCreditDate,
    UpdateCancelClearCreditData, GetCreditInfo, GetCreditTotalInfo, GetClearCreditInfo,
    GetClearCreditTotalInfo, GetGroupByShopIDByDate);

// Who may call what: the methods that open, or change with or without a right.
// On-account credit: settling (158), taking a settlement back (225).
inline constexpr auto Access =
    rpcAccessList(rpcRight(Save, 158), rpcRight(UpdateClearCreditDate, 158),
                  rpcRightNamed(UpdateCancelClearCreditData, 225));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByID, GetVByDate, GetVByClientID);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(GetVByCheckoutID, GetCreditInfo, GetCreditTotalInfo, GetClearCreditInfo,
                GetClearCreditTotalInfo, GetGroupByShopIDByDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TCreditRule
