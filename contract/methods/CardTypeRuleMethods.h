#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCardTypeRule, which TCardTypeRuleClient calls.
namespace TCardTypeRule {

inline constexpr QStringView Class = u"TCardTypeRule";

inline constexpr RpcMethod<OleVariant(bool)> GetVAll{Class, u"GetVAll"};
inline constexpr RpcMethod<OleVariant(bool)> GetVCardTypeByTimeAll{Class, u"GetVCardTypeByTimeAll"};

inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCardTypeByTimeByID{
    Class, u"GetCardTypeByTimeByID"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&,
                                const OleVariant&, int&, QString&)>
    Save{Class, u"Save"};
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<OleVariant(int)> GetByState{Class, u"GetByState"};
inline constexpr RpcMethod<OleVariant(bool)> GetVCardTypeByTicketAll{Class,
                                                                     u"GetVCardTypeByTicketAll"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetVAll, GetVCardTypeByTimeAll, GetByID, GetCardTypeByTimeByID, Save, DeleteByID,
                  GetByState, GetVCardTypeByTicketAll);

// Who may call what: the methods that open, or change with or without a right.
// Card types, right 21.
inline constexpr auto Access =
    rpcAccessList(rpcRightNamed(Save, 21), rpcRightNamed(DeleteByID, 21));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetVAll, GetVCardTypeByTimeAll, GetByID,
                                       GetCardTypeByTimeByID, GetByState, GetVCardTypeByTicketAll);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TCardTypeRule
