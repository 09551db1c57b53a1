#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSupplierRule, which TSupplierRuleClient calls.
namespace TSupplierRule {

inline constexpr QStringView Class = u"TSupplierRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetVAllByShopID{Class, u"GetVAllByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
// By the supplier's integer F_AUTOID, whatever the name says.
inline constexpr RpcMethod<bool(int, QString&)> DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetVAllByShopID, Save, DeleteByID, GetByAutoID);

// Who may call what (the others need a logged-in user): the supplier window's add 131, edit
// 132 and delete 133; Save asks each changed row's own right.
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 131, 132, 133), rpcRight(DeleteByID, 133));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetVAllByShopID, GetByAutoID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TSupplierRule
