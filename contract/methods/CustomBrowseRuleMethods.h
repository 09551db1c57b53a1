#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCustomBrowseRule, which TCustomBrowseRuleClient calls.
namespace TCustomBrowseRule {

inline constexpr QStringView Class = u"TCustomBrowseRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool)>
    GetData{Class, u"GetData"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetData);

// Who may call what (the others need a logged-in user): the custom query window's right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(GetData, 142));

static_assert(rpcDeclaresEveryMethod<All, Access>());

} // namespace TCustomBrowseRule
