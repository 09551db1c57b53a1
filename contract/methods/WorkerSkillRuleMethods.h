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

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 10));

} // namespace TWorkerSkillRule
