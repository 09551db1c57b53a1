#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TTimeQuanTumRule, which TTimeQuanTumRuleClient calls.
namespace TTimeQuanTumRule {

inline constexpr QStringView Class = u"TTimeQuanTumRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteByID{Class, u"DeleteByID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, Save, DeleteByID);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access =
    rpcAccessList(rpcRightNamed(Save, 11), rpcRightNamed(DeleteByID, 11));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TTimeQuanTumRule
