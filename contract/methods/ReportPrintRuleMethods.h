#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TReportPrintRule, which TReportPrintRuleClient calls.
namespace TReportPrintRule {

inline constexpr QStringView Class = u"TReportPrintRule";

inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, const QString&,
                               const QString&)>
    AddPrintLog{Class, u"AddPrintLog"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(AddPrintLog);

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(rpcNoRight(AddPrintLog, AccessReason::Journal));

} // namespace TReportPrintRule
