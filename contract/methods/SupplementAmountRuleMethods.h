#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSupplementAmountRule, which TSupplementAmountRuleClient calls:
// time-card purchases.
namespace TSupplementAmountRule {

inline constexpr QStringView Class = u"TSupplementAmountRule";

inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetVByBetweenDate{
    Class, u"GetVByBetweenDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)> GetByDate{
    Class, u"GetByDate"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> Save{
    Class, u"Save"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByAutoID{Class, u"DeleteByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetSupplementAmountInfo{Class, u"GetSupplementAmountInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetSupplementAmountTotalInfo{Class, u"GetSupplementAmountTotalInfo"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetByAutoID, GetVByBetweenDate, GetByDate, Save, DeleteByAutoID,
                  GetSupplementAmountInfo, GetSupplementAmountTotalInfo);

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 96));

} // namespace TSupplementAmountRule
