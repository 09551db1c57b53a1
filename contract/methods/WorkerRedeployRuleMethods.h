#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerRedeployRule, which TWorkerRedeployRuleClient calls: the
// workers' transfers between shops.
namespace TWorkerRedeployRule {

inline constexpr QStringView Class = u"TWorkerRedeployRule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetBetweenDate{Class, u"GetBetweenDate"};
inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetByArchivesIdAndDate{
    Class, u"GetByArchivesIdAndDate"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByAutoID{Class, u"DeleteByAutoID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetBetweenDate, GetByAutoID, GetByArchivesIdAndDate, DeleteByAutoID, Save);

// Who may call what: the methods that open, or change with or without a right.
// Transfers: new (102), changed or deleted (103).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 102, 103), rpcRight(DeleteByAutoID, 103));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetBetweenDate, GetByAutoID, GetByArchivesIdAndDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TWorkerRedeployRule
