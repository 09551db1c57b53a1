#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCustomBrowseRule, which TCustomBrowseRuleClient calls.
namespace TCustomBrowseRule {

inline constexpr QStringView Class = u"TCustomBrowseRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool)>
    GetData{Class, u"GetData"};
// Stores the station's list of queries (T_CUSTOMBROWSE): the only texts GetData runs.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetData, Save);

// Who may call what (the others need a logged-in user): the custom query window's right;
// storing a query, the right to edit the list.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(GetData, 142), rpcRightNamed(Save, 20));

static_assert(rpcDeclaresEveryMethod<All, Access>());

} // namespace TCustomBrowseRule
