#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TMemberIdeaRule, which TMemberIdeaRuleClient calls.
namespace TMemberIdeaRule {

inline constexpr QStringView Class = u"TMemberIdeaRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetSendMsgData{Class, u"GetSendMsgData"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetAwokeByBetweenDate{Class, u"GetAwokeByBetweenDate"};

inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetByBetweenDate{Class, u"GetByBetweenDate"};
inline constexpr RpcMethod<bool(int, const OleVariant&, QString&)> DeleteByAutoID{
    Class, u"DeleteByAutoID"};
inline constexpr RpcMethod<OleVariant()> GetDefineIdea{Class, u"GetDefineIdea"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByClientId{Class, u"GetByClientId"};
inline constexpr RpcMethod<bool(int, QString&)> Delete{Class, u"Delete"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetSendMsgData, Save, GetAwokeByBetweenDate, GetByAutoID, GetByBetweenDate,
                  DeleteByAutoID, GetDefineIdea, GetByClientId, Delete);

// Who may call what: the methods that open, or change with or without a right.
// Complaints: adding (57), editing and deleting (58).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 57, 58), rpcRight(DeleteByAutoID, 58));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetSendMsgData, GetAwokeByBetweenDate, GetByAutoID, GetByBetweenDate);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetDefineIdea, GetByClientId, Delete);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TMemberIdeaRule
