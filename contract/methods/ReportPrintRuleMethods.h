#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TReportPrintRule, which TReportPrintRuleClient calls.
namespace TReportPrintRule {

inline constexpr QStringView Class = u"TReportPrintRule";

inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, const QString&,
                               const QString&)>
    AddPrintLog{Class, u"AddPrintLog"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(AddPrintLog);

} // namespace TReportPrintRule
