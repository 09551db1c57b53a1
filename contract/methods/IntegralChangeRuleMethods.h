#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TIntegralChangeRule, which TIntegralChangeRuleClient calls:
// members' points exchanged for gifts or balance.
namespace TIntegralChangeRule {

inline constexpr QStringView Class = u"TIntegralChangeRule";

inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)> GetVByDate{
    Class, u"GetVByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetVByDateWithClientID{Class, u"GetVByDateWithClientID"};
// The exchange, the member, the balance-log row and the change set of the gifts' stock (rows
// F_Table, F_Delta of T_TAKEOUTDETAIL, T_STORAGE, T_DATAUPLOADLOG; Null without stock), stored
// in one transaction.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&,
                                const OleVariant&, int&, QString&)>
    Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetByAutoID, GetVByDate, GetVByDateWithClientID, Save);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 29));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByAutoID, GetVByDate, GetVByDateWithClientID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TIntegralChangeRule
