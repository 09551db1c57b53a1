#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSearchConditionRule, which TSearchConditionRuleClient calls.
namespace TSearchConditionRule {

inline constexpr QStringView Class = u"TSearchConditionRule";

inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByTable{Class, u"GetByTable"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetBase{Class, u"GetBase"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetByTable, Save, GetBase);

} // namespace TSearchConditionRule
