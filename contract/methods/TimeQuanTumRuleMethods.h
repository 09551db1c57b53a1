#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TTimeQuanTumRule, which TTimeQuanTumRuleClient calls.
namespace TTimeQuanTumRule {

inline constexpr QStringView Class = u"TTimeQuanTumRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteByID{Class, u"DeleteByID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, Save, DeleteByID);

// Who may call what (the others need a logged-in user).
inline constexpr auto Access =
    rpcAccessList(rpcRightNamed(Save, 11), rpcRightNamed(DeleteByID, 11));

} // namespace TTimeQuanTumRule
