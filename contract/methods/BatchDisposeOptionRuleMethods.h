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

} // namespace TBatchDisposeOptionRule
