#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TAutoUpdateParametersRule, which TAutoUpdateParametersRuleClient
// calls.
namespace TAutoUpdateParametersRule {

inline constexpr QStringView Class = u"TAutoUpdateParametersRule";

inline constexpr RpcMethod<QString(const QString&, const QString&, bool)> SetParameterIsUpdate{
    Class, u"SetParameterIsUpdate"};
inline constexpr RpcMethod<bool(const QString&)> SetUpdateParameter{Class, u"SetUpdateParameter"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetParameterUpdateData{
    Class, u"GetParameterUpdateData"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(SetParameterIsUpdate, SetUpdateParameter, GetParameterUpdateData);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(SetParameterIsUpdate, u"the station notes that it took a parameter change"),
    rpcNoRight(SetUpdateParameter, u"the status bar's update push asks every program of the "
                                   u"shop to reload; it changes no data"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetParameterUpdateData);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TAutoUpdateParametersRule
