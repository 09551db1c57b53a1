#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TAccountDetailRule, which TAccountDetailRuleClient calls.
namespace TAccountDetailRule {

inline constexpr QStringView Class = u"TAccountDetailRule";

inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVByBetweenDate{Class, u"GetVByBetweenDate"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByAutoID{Class, u"DeleteByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetSumByBetweenDate{Class, u"GetSumByBetweenDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&)>
    GetAccountInfo{Class, u"GetAccountInfo"};
inline constexpr RpcMethod<Currency(const QString&, const QString&)> GetAVGAmountByDate{
    Class, u"GetAVGAmountByDate"};
inline constexpr RpcMethod<Currency(const QString&, const QString&)> GetSumAmountByAVGDate{
    Class, u"GetSumAmountByAVGDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetAccountTotalInfo{Class, u"GetAccountTotalInfo"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetByAutoID, GetByID, GetVByBetweenDate, Save, DeleteByAutoID, GetSumByBetweenDate,
    GetAccountInfo, GetAVGAmountByDate, GetSumAmountByAVGDate, GetAccountTotalInfo);

// Who may call what: the methods that open, or change with or without a right.
// Income and expense entries: adding (70) and deleting (71).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 70, 71), rpcRightNamed(DeleteByAutoID, 71));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetByAutoID, GetByID, GetVByBetweenDate, GetSumByBetweenDate);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(GetAccountInfo, GetAVGAmountByDate, GetSumAmountByAVGDate, GetAccountTotalInfo);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TAccountDetailRule
