#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TPrinterRule, which TPrinterRuleClient calls.
namespace TPrinterRule {

inline constexpr QStringView Class = u"TPrinterRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllPrinterSetUp{Class,
                                                                          u"GetAllPrinterSetUp"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetAllPrinterSetUp);

} // namespace TPrinterRule
