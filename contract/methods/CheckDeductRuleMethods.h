#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCheckDeductRule, which TCheckDeductRuleClient calls: the audit
// register of the workers' pay.
namespace TCheckDeductRule {

inline constexpr QStringView Class = u"TCheckDeductRule";

using Text = const QString&;

inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetAllForCount{Class, u"GetAllForCount"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetLastCheckDate{Class,
                                                                          u"GetLastCheckDate"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(Save, GetAll, GetAllForCount, GetLastCheckDate);

// Who may call what: the methods that open, or change with or without a right.
// The audit from the performance report (140).
inline constexpr auto Access = rpcAccessList(rpcRight(Save, 140));

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetAll, GetAllForCount, GetLastCheckDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Unserved>());

} // namespace TCheckDeductRule
