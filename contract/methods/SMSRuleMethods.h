#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSMSRule, which TSMSRuleClient calls.
namespace TSMSRule {

inline constexpr QStringView Class = u"TSMSRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVMonthFeeByDateTime{Class, u"GetVMonthFeeByDateTime"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVMonthFeeByClientID{Class, u"GetVMonthFeeByClientID"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> Save{
    Class, u"Save"};
inline constexpr RpcMethod<bool(int, const OleVariant&, QString&)> DeleteByAutoID{
    Class, u"DeleteByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, int)> GetMaxMonthFeeDataByClientID{
    Class, u"GetMaxMonthFeeDataByClientID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetMonthFeeTotalInfo{Class, u"GetMonthFeeTotalInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&)>
    GetSMSMonthFeeInfo{Class, u"GetSMSMonthFeeInfo"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetVMonthFeeByDateTime, GetVMonthFeeByClientID, Save, DeleteByAutoID,
                  GetMaxMonthFeeDataByClientID, GetMonthFeeTotalInfo, GetSMSMonthFeeInfo);

// Who may call what: the methods that open, or change with or without a right.
// SMS month fees, right 7.
inline constexpr auto Access =
    rpcAccessList(rpcRightNamed(Save, 7), rpcRightNamed(DeleteByAutoID, 7));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetVMonthFeeByDateTime, GetVMonthFeeByClientID, GetMaxMonthFeeDataByClientID);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetMonthFeeTotalInfo, GetSMSMonthFeeInfo);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TSMSRule
