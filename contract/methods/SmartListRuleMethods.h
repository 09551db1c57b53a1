#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSmartListRule, which TSmartListRuleClient calls.
namespace TSmartListRule {

inline constexpr QStringView Class = u"TSmartListRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllCANList{Class, u"GetAllCANList"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveCAN{Class, u"SaveCAN"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetByShopID, Save, GetAllCANList, SaveCAN);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Save, 20), rpcRightNamed(SaveCAN, 20));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetAllCANList);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetByShopID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TSmartListRule
