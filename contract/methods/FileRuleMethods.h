#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TFileRule, which TFileRuleClient calls.
namespace TFileRule {

inline constexpr QStringView Class = u"TFileRule";

inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetFileDataByDate{Class, u"GetFileDataByDate"};
inline constexpr RpcMethod<OleVariant(int)> GetFileDataByAutoID{Class, u"GetFileDataByAutoID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(Save, GetFileDataByDate, GetFileDataByAutoID);

// Who may call what: the methods that open, or change with or without a right.
// The file cabinet: adding (177), importing (178), deleting (179).
inline constexpr auto Access = rpcAccessList(rpcAnyRight(Save, 177, 178, 179));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetFileDataByDate);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetFileDataByAutoID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TFileRule
