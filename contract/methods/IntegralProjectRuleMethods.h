#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TIntegralProjectRule, which
// TIntegralProjectRuleClient calls: the points scheme and its single values.
namespace TIntegralProjectRule {

inline constexpr QStringView Class = u"TIntegralProjectRule";

inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<QString()> GetIntegralType{Class, u"GetIntegralType"};
inline constexpr RpcMethod<Currency()> GetIntegralMoney{Class, u"GetIntegralMoney"};
inline constexpr RpcMethod<bool()> GetIntegralMod{Class, u"GetIntegralMod"};
inline constexpr RpcMethod<Currency()> GetIntegralToMoney{Class, u"GetIntegralToMoney"};
inline constexpr RpcMethod<Currency()> GetIntroducerFirstBonusRate{Class,
                                                                   u"GetIntroducerFirstBonusRate"};
inline constexpr RpcMethod<Currency()> GetIntroducerBonusRate{Class, u"GetIntroducerBonusRate"};
inline constexpr RpcMethod<Currency()> GetIntegralSupplementMoney{Class,
                                                                  u"GetIntegralSupplementMoney"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetAll, Save, GetIntegralType, GetIntegralMoney, GetIntegralMod, GetIntegralToMoney,
    GetIntroducerFirstBonusRate, GetIntroducerBonusRate, GetIntegralSupplementMoney);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 20));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetAll, GetIntegralType, GetIntegralMoney, GetIntegralMod, GetIntegralToMoney,
             GetIntroducerFirstBonusRate, GetIntroducerBonusRate, GetIntegralSupplementMoney);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TIntegralProjectRule
