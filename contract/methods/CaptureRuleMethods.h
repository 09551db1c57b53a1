#pragma once

#include "DateTime.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TCaptureRule (the snapshots of business operations), which
// TCaptureRuleClient calls.
namespace TCaptureRule {

inline constexpr QStringView Class = u"TCaptureRule";

inline constexpr RpcMethod<OleVariant(TDateTime, TDateTime)> GetCapturesByTime{
    Class, u"GetCapturesByTime"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetInfosByIDnType{
    Class, u"GetInfosByIDnType"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetCapturesByTime, GetInfosByIDnType);

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetCapturesByTime, GetInfosByIDnType);

static_assert(rpcDeclaresEveryMethod<All, Reads>());

} // namespace TCaptureRule
