#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TShopRule, which TShopRuleClient calls.
namespace TShopRule {

inline constexpr QStringView Class = u"TShopRule";

inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetByShopID, Save);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access =
    rpcAccessList(rpcOpen(GetAll, u"the start-up checks the station's shop before the login"),
                  rpcRightNamed(Save, 20));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByShopID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TShopRule
