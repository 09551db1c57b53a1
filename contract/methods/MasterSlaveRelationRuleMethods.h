#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TMasterSlaveRelationRule, which TMasterSlaveRelationRuleClient
// calls.
namespace TMasterSlaveRelationRule {

inline constexpr QStringView Class = u"TMasterSlaveRelationRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<QString(const QString&)> GetMasterIDBySlaveID{Class,
                                                                         u"GetMasterIDBySlaveID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByMasterCardID{Class,
                                                                         u"GetByMasterCardID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetBySlaveCardID{Class, u"GetBySlaveCardID"};
inline constexpr RpcMethod<bool(const QString&)> IsExistSlaveCardID{Class, u"IsExistSlaveCardID"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&, int&,
                                QString&)>
    Save{Class, u"Save"};
inline constexpr RpcMethod<bool(const QString&)> DeleteBySlaveID{Class, u"DeleteBySlaveID"};
inline constexpr RpcMethod<bool(const QString&)> DeleteByMasterCardID{Class,
                                                                      u"DeleteByMasterCardID"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> UpdateLimitDate{
    Class, u"UpdateLimitDate"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> UpdateLimitMoney{
    Class, u"UpdateLimitMoney"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetAll, GetMasterIDBySlaveID, GetByMasterCardID, GetBySlaveCardID, IsExistSlaveCardID, Save,
    DeleteBySlaveID, DeleteByMasterCardID, UpdateLimitDate, UpdateLimitMoney);

// Who may call what: the methods that open, or change with or without a right.
// Master and slave consumption cards, the consumption card hub's (117).
inline constexpr auto Access = rpcAccessList(
    rpcRight(Save, 117), rpcRight(DeleteByMasterCardID, 117), rpcRight(DeleteBySlaveID, 117),
    rpcRight(UpdateLimitDate, 117), rpcRight(UpdateLimitMoney, 117));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetAll, GetMasterIDBySlaveID, GetByMasterCardID, GetBySlaveCardID, IsExistSlaveCardID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TMasterSlaveRelationRule
