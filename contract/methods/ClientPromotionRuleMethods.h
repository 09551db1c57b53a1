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

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 11));

} // namespace TClientPromotionRule
