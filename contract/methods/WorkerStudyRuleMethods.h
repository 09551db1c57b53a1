#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerStudyRule, which TWorkerStudyRuleClient calls: the
// workers' further-study records.
namespace TWorkerStudyRule {

inline constexpr QStringView Class = u"TWorkerStudyRule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetVByWorkerIDAndDate{
    Class, u"GetVByWorkerIDAndDate"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetVByBetweenDate{Class,
                                                                           u"GetVByBetweenDate"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
// A save and the data-change journal rows that record it, in one transaction.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> SaveAndLog{
    Class, u"SaveAndLog"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByAutoID1{Class, u"DeleteByAutoID1"};
inline constexpr RpcMethod<bool(int, const OleVariant&, QString&)> DeleteByAutoID{
    Class, u"DeleteByAutoID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByAutoID, GetVByWorkerIDAndDate, GetVByBetweenDate,
                                          Save, SaveAndLog, DeleteByAutoID1, DeleteByAutoID);

// Who may call what: the methods that open, or change with or without a right.
// The study list: new records (54), changed or deleted ones (55).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 54, 55), rpcAnyRight(SaveAndLog, 54, 55),
                  rpcRight(DeleteByAutoID1, 55), rpcRight(DeleteByAutoID, 55));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByAutoID, GetVByWorkerIDAndDate, GetVByBetweenDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TWorkerStudyRule
