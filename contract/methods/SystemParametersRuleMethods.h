#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSystemParametersRule, which TSystemParametersRuleClient calls.
namespace TSystemParametersRule {

inline constexpr QStringView Class = u"TSystemParametersRule";

inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<QString(const QString&)> GetOne{Class, u"GetOne"};
inline constexpr RpcMethod<OleVariant()> GetType{Class, u"GetType"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetOne, GetType, Save);

// Who may call what (the others need a logged-in user): the parameter editor's right.
inline constexpr auto Access =
    rpcAccessList(rpcOpen(GetAll, u"the start-up loads the parameters before the login"),
                  rpcRightNamed(Save, 20));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetOne, GetType);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TSystemParametersRule
