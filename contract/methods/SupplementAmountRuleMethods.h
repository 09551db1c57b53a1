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

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 96));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByAutoID, GetVByBetweenDate);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(GetByDate, DeleteByAutoID, GetSupplementAmountInfo, GetSupplementAmountTotalInfo);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TSupplementAmountRule
