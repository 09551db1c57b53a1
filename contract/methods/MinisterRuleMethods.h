#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TMinisterRule, which TMinisterRuleClient calls: the foreman
// reports.
namespace TMinisterRule {

inline constexpr QStringView Class = u"TMinisterRule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetMinisterDetail{
    Class, u"GetMinisterDetail"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetMinisterStatistics{
    Class, u"GetMinisterStatistics"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetMinisterAnalysis{
    Class, u"GetMinisterAnalysis"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetMinisterNamedStatics{
    Class, u"GetMinisterNamedStatics"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetMinisterAnalysisA{
    Class, u"GetMinisterAnalysisA"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetMinisterNamedStaticsA{
    Class, u"GetMinisterNamedStaticsA"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetMinisterGratistConsume{
    Class, u"GetMinisterGratistConsume"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetMinisterDetail, GetMinisterStatistics, GetMinisterAnalysis, GetMinisterNamedStatics,
    GetMinisterAnalysisA, GetMinisterNamedStaticsA, GetMinisterGratistConsume);

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetMinisterDetail, GetMinisterStatistics, GetMinisterAnalysis, GetMinisterNamedStatics,
             GetMinisterAnalysisA, GetMinisterGratistConsume);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetMinisterNamedStaticsA);

static_assert(rpcDeclaresEveryMethod<All, Reads, Unserved>());

} // namespace TMinisterRule
