#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TShopGroupRule, which TShopGroupRuleClient calls.
namespace TShopGroupRule {

inline constexpr QStringView Class = u"TShopGroupRule";

inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(bool)> GetAllDetail{Class, u"GetAllDetail"};
inline constexpr RpcMethod<void(const QString&, RpcVar<QString>)> GetShopList{Class,
                                                                              u"GetShopList"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> Save{
    Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetAllDetail, GetShopList, Save);

// Who may call what (the others need a logged-in user): the shop windows' right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 20));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetAllDetail, GetShopList);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TShopGroupRule
