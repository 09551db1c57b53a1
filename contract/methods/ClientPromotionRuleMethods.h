#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TClientPromotionRule, which TClientPromotionRuleClient calls.
namespace TClientPromotionRule {

inline constexpr QStringView Class = u"TClientPromotionRule";

inline constexpr RpcMethod<OleVariant()> GetData{Class, u"GetData"};
inline constexpr RpcMethod<int(const QString&)> GetRizivPromotion{Class, u"GetRizivPromotion"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetData, GetRizivPromotion, Save);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 11));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetData, GetRizivPromotion);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TClientPromotionRule
