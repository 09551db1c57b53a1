#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCheckOutTypeRule, which TCheckOutTypeRuleClient calls.
namespace TCheckOutTypeRule {

inline constexpr QStringView Class = u"TCheckOutTypeRule";

inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant()> GetSupplentCheckoutType{Class, u"GetSupplentCheckoutType"};
inline constexpr RpcMethod<OleVariant()> GetCheckoutCheckoutType{Class, u"GetCheckoutCheckoutType"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetAll, Save, GetSupplentCheckoutType, GetCheckoutCheckoutType);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 11));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetSupplentCheckoutType, GetCheckoutCheckoutType);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TCheckOutTypeRule
