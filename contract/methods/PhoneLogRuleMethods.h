#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TPhoneLogRule, which TPhoneLogRuleClient calls: the incoming-call
// log.
namespace TPhoneLogRule {

inline constexpr QStringView Class = u"TPhoneLogRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetByShopIDBetweenDate{Class, u"GetByShopIDBetweenDate"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant()> GetStruct{Class, u"GetStruct"};
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> DeleteByBetween{
    Class, u"DeleteByBetween"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByShopIDBetweenDate, Save, GetStruct, DeleteByBetween);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access =
    rpcAccessList(rpcNoRight(Save, AccessReason::Journal), rpcRightNamed(DeleteByBetween, 14));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByShopIDBetweenDate, GetStruct);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TPhoneLogRule
