#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TBatchDisposeOptionRule, which TBatchDisposeOptionRuleClient
// calls: the automatic rostering templates of a shop.
namespace TBatchDisposeOptionRule {

inline constexpr QStringView Class = u"TBatchDisposeOptionRule";

// A plain shop id or a quoted shop list.
inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
// The message out of this class is named oErrorMsg.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByShopID, Save);

// Who may call what (the others need a logged-in user): the rostering templates (31).
inline constexpr auto Access = rpcAccessList(rpcRight(Save, 31));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByShopID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TBatchDisposeOptionRule
