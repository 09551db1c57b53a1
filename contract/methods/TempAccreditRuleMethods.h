#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TTempAccreditRule, which TTempAccreditRuleClient calls.
namespace TTempAccreditRule {

inline constexpr QStringView Class = u"TTempAccreditRule";

inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)> DelDataByDate{
    Class, u"DelDataByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetDataByBetweenDate{Class, u"GetDataByBetweenDate"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(DelDataByDate, GetDataByBetweenDate, Save);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(Save,
               u"the authorisation journal: the server keeps only rows of the grants it gave"),
    rpcRightNamed(DelDataByDate, 193));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetDataByBetweenDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TTempAccreditRule
