#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TPayOrderRule, which TPayOrderRuleClient calls.
namespace TPayOrderRule {

inline constexpr QStringView Class = u"TPayOrderRule";

inline constexpr RpcMethod<int(const QString&)> CheckOrderState{Class, u"CheckOrderState"};
inline constexpr RpcMethod<QString(const QString&, int)> CheckHaveOrder{Class, u"CheckHaveOrder"};
inline constexpr RpcMethod<QString(const QString&)> GetClientIDByPayOrderID{
    Class, u"GetClientIDByPayOrderID"};
inline constexpr RpcMethod<QString(const QString&)> GetClientIDByOrderId{Class,
                                                                         u"GetClientIDByOrderId"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetPayOrderDataByDate{Class, u"GetPayOrderDataByDate"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPayOrderDataByPayOrderId{
    Class, u"GetPayOrderDataByPayOrderId"};
inline constexpr RpcMethod<QString(const QString&)> GetClientIDByWeiXin{Class,
                                                                        u"GetClientIDByWeiXin"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetClientDataByWeiXin{Class, u"GetClientDataByWeiXin"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    CheckOrderState, CheckHaveOrder, GetClientIDByPayOrderID, GetClientIDByOrderId, Save,
    GetPayOrderDataByDate, GetPayOrderDataByPayOrderId, GetClientIDByWeiXin, GetClientDataByWeiXin);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access =
    rpcAccessList(rpcNoRight(Save, u"a pay order the station records for a payment it takes"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(CheckHaveOrder, GetClientIDByPayOrderID, GetPayOrderDataByDate,
             GetPayOrderDataByPayOrderId, GetClientIDByWeiXin, GetClientDataByWeiXin);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(CheckOrderState, GetClientIDByOrderId);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TPayOrderRule
