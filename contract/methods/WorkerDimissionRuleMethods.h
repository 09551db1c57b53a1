#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerDimissionRule, which TWorkerDimissionRuleClient calls: the
// workers' departures.
namespace TWorkerDimissionRule {

inline constexpr QStringView Class = u"TWorkerDimissionRule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant(Text, Text)> GetBetweenDate{Class, u"GetBetweenDate"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetAwokeBetweenDate{Class,
                                                                       u"GetAwokeBetweenDate"};
inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByAutoID{Class, u"DeleteByAutoID"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> Save{
    Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetBetweenDate, GetAwokeBetweenDate, GetByAutoID, DeleteByAutoID, Save);

// Who may call what: the methods that open, or change with or without a right.
// Departures: new (105), changed or deleted (106), from the departure list (107).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 105, 106, 107), rpcRight(DeleteByAutoID, 106));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetBetweenDate, GetAwokeBetweenDate, GetByAutoID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TWorkerDimissionRule
