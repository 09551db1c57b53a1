#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCardMangerRule, which TCardMangerRuleClient calls.
namespace TCardMangerRule {

inline constexpr QStringView Class = u"TCardMangerRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetCardDataByID{Class, u"GetCardDataByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByShop{Class, u"GetByShop"};
inline constexpr RpcMethod<bool(const QString&)> CheckInternalCardID{Class, u"CheckInternalCardID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPassWordByShop{Class,
                                                                         u"GetPassWordByShop"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVByShop{Class, u"GetVByShop"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetCardDataByID, GetByShop, CheckInternalCardID, Save,
                                          GetPassWordByShop, GetVByShop);

// Who may call what: the methods that open, or change with or without a right.
// The card stock window, right 307.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 307));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetCardDataByID, GetByShop, CheckInternalCardID, GetPassWordByShop, GetVByShop);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TCardMangerRule
