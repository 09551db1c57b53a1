#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TTradeNoRule, which TTradeNoRuleClient calls.
namespace TTradeNoRule {

inline constexpr QStringView Class = u"TTradeNoRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetTradeNoData{
    Class, u"GetTradeNoData"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetTradeNoDataByCardId{
    Class, u"GetTradeNoDataByCardId"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetTradeNoData, GetTradeNoDataByCardId);

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetTradeNoData, GetTradeNoDataByCardId);

static_assert(rpcDeclaresEveryMethod<All, Reads>());

} // namespace TTradeNoRule
