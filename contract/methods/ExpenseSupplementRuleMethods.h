#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TExpenseSupplementRule (recharges and refunds of consumption
// cards), which TExpenseSupplementRuleClient calls.
namespace TExpenseSupplementRule {

inline constexpr QStringView Class = u"TExpenseSupplementRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&,
                                const QString&, bool, int&, QString&)>
    Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetVPaymentByDateAndType{Class, u"GetVPaymentByDateAndType"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    UpdateSupplementType{Class, u"UpdateSupplementType"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetSupplementTotalInfo{Class, u"GetSupplementTotalInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&)>
    GetSupplementInfo{Class, u"GetSupplementInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetSupplementPaymentTotalInfo{Class, u"GetSupplementPaymentTotalInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetRefundPaymentTotalInfo{Class, u"GetRefundPaymentTotalInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&)>
    GetSupplementPaymentInfo{Class, u"GetSupplementPaymentInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&)>
    GetRefundPaymentInfo{Class, u"GetRefundPaymentInfo"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetByID, Save, GetVPaymentByDateAndType, UpdateSupplementType,
                  GetSupplementTotalInfo, GetSupplementInfo, GetSupplementPaymentTotalInfo,
                  GetRefundPaymentTotalInfo, GetSupplementPaymentInfo, GetRefundPaymentInfo);

// Who may call what: the methods that open, or change with or without a right.
// Consumption card recharges (9) and their payment type (207).
inline constexpr auto Access =
    rpcAccessList(rpcRightNamed(Save, 9), rpcRight(UpdateSupplementType, 207));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByID, GetVPaymentByDateAndType);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(GetSupplementTotalInfo, GetSupplementInfo, GetSupplementPaymentTotalInfo,
                GetRefundPaymentTotalInfo, GetSupplementPaymentInfo, GetRefundPaymentInfo);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TExpenseSupplementRule
