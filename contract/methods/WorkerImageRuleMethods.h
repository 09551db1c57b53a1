#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerImageRule, which TWorkerImageRuleClient calls: the
// workers' photographs.
namespace TWorkerImageRule {

inline constexpr QStringView Class = u"TWorkerImageRule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant(Text)> GetByWorkerID{Class, u"GetByWorkerID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByWorkerID, Save);

// Who may call what: the methods that open, or change with or without a right.
// The worker editor saves the photograph.
inline constexpr auto Access = rpcAccessList(rpcAnyRight(Save, 297, 298, 299));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByWorkerID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TWorkerImageRule
