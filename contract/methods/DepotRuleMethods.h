#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TDepotRule, which TDepotRuleClient calls.
namespace TDepotRule {

inline constexpr QStringView Class = u"TDepotRule";

inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllByShopID{Class, u"GetAllByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetAllByShopID, Save);

// Who may call what (the others need a logged-in user): the depot window is 11.
inline constexpr auto Access = rpcAccessList(rpcRight(Save, 11));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetAllByShopID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TDepotRule
