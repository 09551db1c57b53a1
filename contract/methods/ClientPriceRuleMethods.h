#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TClientPriceRule, which TClientPriceRuleClient calls.
namespace TClientPriceRule {

inline constexpr QStringView Class = u"TClientPriceRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetVClientPrice{Class, u"GetVClientPrice"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVClientPriceByGoodsID{
    Class, u"GetVClientPriceByGoodsID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetClientPriceByID{Class,
                                                                          u"GetClientPriceByID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&)>
    CheckExist{Class, u"CheckExist"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetVClientPrice, GetVClientPriceByGoodsID,
                                          GetClientPriceByID, Save, DeleteByID, CheckExist);

// Who may call what: the methods that open, or change with or without a right.
// Member prices, right 25.
inline constexpr auto Access =
    rpcAccessList(rpcRightNamed(Save, 25), rpcRightNamed(DeleteByID, 25));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetVClientPrice, GetVClientPriceByGoodsID, GetClientPriceByID, CheckExist);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TClientPriceRule
