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

// Who may call what (the others need a logged-in user).
// Income and expense entries: adding (70) and deleting (71).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 70, 71), rpcRightNamed(DeleteByAutoID, 71));

} // namespace TAccountDetailRule
