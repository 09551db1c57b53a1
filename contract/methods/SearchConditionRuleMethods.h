#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSearchConditionRule, which TSearchConditionRuleClient calls.
namespace TSearchConditionRule {

inline constexpr QStringView Class = u"TSearchConditionRule";

inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByTable{Class, u"GetByTable"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetBase{Class, u"GetBase"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetByTable, Save, GetBase);

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetByTable, GetBase);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(Save);

static_assert(rpcDeclaresEveryMethod<All, Reads, Unserved>());

} // namespace TSearchConditionRule
