#pragma once

#include "Currency.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TMoneyLogRule, which TMoneyLogRuleClient calls.
namespace TMoneyLogRule {

inline constexpr QStringView Class = u"TMoneyLogRule";

inline constexpr RpcMethod<OleVariant(TDateTime, TDateTime, const QString&)>
    GetLogByDateTimeWithMemberID{Class, u"GetLogByDateTimeWithMemberID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveData{Class, u"SaveData"};
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteDataByClientID{
    Class, u"DeleteDataByClientID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, Currency)>
    CheckMoneyLogByPayIDAndClientID{Class, u"CheckMoneyLogByPayIDAndClientID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetLogByDateTimeWithMemberID, SaveData,
                                          DeleteDataByClientID, CheckMoneyLogByPayIDAndClientID);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(SaveData, 271));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetLogByDateTimeWithMemberID, CheckMoneyLogByPayIDAndClientID);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(DeleteDataByClientID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TMoneyLogRule
