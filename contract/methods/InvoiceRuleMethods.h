#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TInvoiceRule, which TInvoiceRuleClient calls.
namespace TInvoiceRule {

inline constexpr QStringView Class = u"TInvoiceRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByInvoiceId{Class, u"GetByInvoiceId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVByBetweenDateTime{Class, u"GetVByBetweenDateTime"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<bool(const QString&, QString&)> ObsoleteByID{Class, u"ObsoleteByID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetByBussinessID{Class, u"GetByBussinessID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByID, GetByInvoiceId, GetVByBetweenDateTime, Save,
                                          DeleteByID, ObsoleteByID, GetByBussinessID);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access =
    rpcAccessList(rpcNoRight(Save, u"an invoice the cashier records for a checkout"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetVByBetweenDateTime, GetByBussinessID);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetByID, GetByInvoiceId, DeleteByID, ObsoleteByID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TInvoiceRule
