#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerQueueParameterRule, which TWorkerQueueParameterRuleClient
// calls.
namespace TWorkerQueueParameterRule {

inline constexpr QStringView Class = u"TWorkerQueueParameterRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<void(const QString&)> InitWorkerQueueByShopID{
    Class, u"InitWorkerQueueByShopID"};
inline constexpr RpcMethod<OleVariant()> GetType{Class, u"GetType"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)> UpdateValueByID{
    Class, u"UpdateValueByID"};
inline constexpr RpcMethod<QString(const QString&)> GetLastSynDateTime{Class,
                                                                       u"GetLastSynDateTime"};
inline constexpr RpcMethod<QString(const QString&)> GetRebootValue{Class, u"GetRebootValue"};
inline constexpr RpcMethod<QString(const QString&)> SaveRebootValue{Class, u"SaveRebootValue"};
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)>
    CopyParameterBetweenShops{Class, u"CopyParameterBetweenShops"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetByShopID, Save, InitWorkerQueueByShopID, GetType, UpdateValueByID,
                  GetLastSynDateTime, GetRebootValue, SaveRebootValue, CopyParameterBetweenShops);

// Who may call what: the methods that open, or change with or without a right.
// Shop parameters: the parameter editor (20).
inline constexpr auto Access = rpcAccessList(
    rpcRightNamed(Save, 20), rpcRightNamed(UpdateValueByID, 20), rpcRightNamed(SaveRebootValue, 20),
    rpcNoRight(InitWorkerQueueByShopID,
               u"the start-up adds the shop parameters a new version knows"),
    rpcRightNamed(CopyParameterBetweenShops, 20));

// The methods that read and change nothing: any logged-in user.
// GetRebootValue: every station of the shop polls it to notice a restart order.
inline constexpr auto Reads = rpcReads(GetByShopID, GetType, GetLastSynDateTime, GetRebootValue);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TWorkerQueueParameterRule
