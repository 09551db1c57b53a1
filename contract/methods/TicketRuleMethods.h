#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TTicketRule, which TTicketRuleClient calls.
namespace TTicketRule {

inline constexpr QStringView Class = u"TTicketRule";

inline constexpr RpcMethod<OleVariant()> GetAllTicketTypeGoods{Class, u"GetAllTicketTypeGoods"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByCheckOutIdLocal{
    Class, u"GetByCheckOutIdLocal"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetClientTicketByClientId{
    Class, u"GetClientTicketByClientId"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByReceiveID{Class, u"GetByReceiveID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAllTicketTypeGoods, GetByCheckOutIdLocal,
                                          GetClientTicketByClientId, GetByReceiveID);

} // namespace TTicketRule
