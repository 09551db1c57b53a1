#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TServiceFeeRule, which TServiceFeeRuleClient calls.
namespace TServiceFeeRule {

inline constexpr QStringView Class = u"TServiceFeeRule";

inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(Save, GetAll);

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(rpcAnyRight(Save, 113, 11));

} // namespace TServiceFeeRule
