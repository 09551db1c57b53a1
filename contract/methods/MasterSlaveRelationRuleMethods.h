#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TMasterSlaveRelationRule, which TMasterSlaveRelationRuleClient
// calls.
namespace TMasterSlaveRelationRule {

inline constexpr QStringView Class = u"TMasterSlaveRelationRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<QString(const QString&)> GetMasterIDBySlaveID{Class,
                                                                         u"GetMasterIDBySlaveID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetMasterIDBySlaveID);

} // namespace TMasterSlaveRelationRule
