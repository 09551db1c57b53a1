#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TClearHistoryRule, which TClearHistoryRuleClient calls.
namespace TClearHistoryRule {

inline constexpr QStringView Class = u"TClearHistoryRule";

inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByAutoID{Class, u"DeleteByAutoID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByAutoID, GetAll, Save, DeleteByAutoID);

// Who may call what (the others need a logged-in user): the clearing window (14) writes the
// journal, its browser (20) deletes from it.
inline constexpr auto Access =
    rpcAccessList(rpcRightNamed(Save, 14), rpcRightNamed(DeleteByAutoID, 20));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByAutoID, GetAll);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TClearHistoryRule
