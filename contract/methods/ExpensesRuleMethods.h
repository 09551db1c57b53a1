#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TExpensesRule, which TExpensesRuleClient calls.
namespace TExpensesRule {

inline constexpr QStringView Class = u"TExpensesRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetDataByWorkerID{Class, u"GetDataByWorkerID"};
inline constexpr RpcMethod<OleVariant(int)> GetDataByAutoID{Class, u"GetDataByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetDataByShopID{Class, u"GetDataByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, int)> GetDataByAwoke{Class,
                                                                           u"GetDataByAwoke"};
inline constexpr RpcMethod<OleVariant(const QString&, int)> GetRizivDataByAwoke{
    Class, u"GetRizivDataByAwoke"};
inline constexpr RpcMethod<bool(int)> DelDataByAutoID{Class, u"DelDataByAutoID"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> DelDataByDate{Class,
                                                                               u"DelDataByDate"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetDataByWorkerID, GetDataByAutoID, GetDataByShopID, GetDataByAwoke,
                  GetRizivDataByAwoke, DelDataByAutoID, DelDataByDate, Save);

// Who may call what: the methods that open, or change with or without a right.
// Worker expenses: new (196), changed (198), deleted (197).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 196, 198), rpcRight(DelDataByAutoID, 197));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetDataByWorkerID, GetDataByAutoID, GetDataByShopID,
                                       GetDataByAwoke, GetRizivDataByAwoke);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(DelDataByDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TExpensesRule
