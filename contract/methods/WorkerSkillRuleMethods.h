#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerSkillRule, which TWorkerSkillRuleClient calls.
namespace TWorkerSkillRule {

inline constexpr QStringView Class = u"TWorkerSkillRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetQueueByGoodsID{
    Class, u"GetQueueByGoodsID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetGoodsByWorkerIDAndShopId{
    Class, u"GetGoodsByWorkerIDAndShopId"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVWorkerQueueByShopID{
    Class, u"GetVWorkerQueueByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetByUnGoodsIDAndShopId{
    Class, u"GetByUnGoodsIDAndShopId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetunGoodsByWorkerIDAndShopId{Class, u"GetunGoodsByWorkerIDAndShopId"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopId{Class, u"GetByShopId"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetQueueByGoodsID, GetGoodsByWorkerIDAndShopId, GetVWorkerQueueByShopID,
                  GetByUnGoodsIDAndShopId, GetunGoodsByWorkerIDAndShopId, GetByShopId, Save);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 10));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetQueueByGoodsID, GetGoodsByWorkerIDAndShopId, GetVWorkerQueueByShopID,
             GetByUnGoodsIDAndShopId, GetunGoodsByWorkerIDAndShopId, GetByShopId);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TWorkerSkillRule
