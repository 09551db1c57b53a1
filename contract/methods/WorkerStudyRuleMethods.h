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
inline constexpr RpcMethod<bool(int, QString&)> DeleteByAutoID1{Class, u"DeleteByAutoID1"};
inline constexpr RpcMethod<bool(int, const OleVariant&, QString&)> DeleteByAutoID{
    Class, u"DeleteByAutoID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByAutoID, GetVByWorkerIDAndDate, GetVByBetweenDate,
                                          Save, DeleteByAutoID1, DeleteByAutoID);

// Who may call what (the others need a logged-in user).
// The study list (56).
inline constexpr auto Access =
    rpcAccessList(rpcRight(Save, 56), rpcRight(DeleteByAutoID1, 56), rpcRight(DeleteByAutoID, 56));

} // namespace TWorkerStudyRule
