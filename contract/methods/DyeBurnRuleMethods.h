#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TDyeBurnRule, which TDyeBurnRuleClient calls.
namespace TDyeBurnRule {

inline constexpr QStringView Class = u"TDyeBurnRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetRizivByBetweenDate{Class, u"GetRizivByBetweenDate"};

inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetByBetweenDate{Class, u"GetByBetweenDate"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByAutoID{Class, u"DeleteByAutoID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetRizivByBetweenDate, GetByAutoID, GetByBetweenDate, Save, DeleteByAutoID);

// Who may call what: the methods that open, or change with or without a right.
// Data cards: adding (75), editing and deleting (77).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 75, 77), rpcRight(DeleteByAutoID, 77));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetRizivByBetweenDate, GetByAutoID, GetByBetweenDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TDyeBurnRule
