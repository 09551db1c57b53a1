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

} // namespace TMasterSlaveRelationRule
