#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerQueueParameterRule, which TWorkerQueueParameterRuleClient
// calls.
namespace TWorkerQueueParameterRule {

inline constexpr QStringView Class = u"TWorkerQueueParameterRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
inline constexpr RpcMethod<void(const QString&)> InitWorkerQueueByShopID{
    Class, u"InitWorkerQueueByShopID"};
inline constexpr RpcMethod<QString(const QString&)> GetLastSynDateTime{Class,
                                                                       u"GetLastSynDateTime"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByShopID, InitWorkerQueueByShopID, GetLastSynDateTime);

} // namespace TWorkerQueueParameterRule
