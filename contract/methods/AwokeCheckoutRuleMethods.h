#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TAwokeCheckoutRule, which TAwokeCheckoutRuleClient calls.
namespace TAwokeCheckoutRule {

inline constexpr QStringView Class = u"TAwokeCheckoutRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAwokeData{Class, u"GetAwokeData"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAwokeDataByReceiveID{
    Class, u"GetAwokeDataByReceiveID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)> GetAllData{
    Class, u"GetAllData"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAwokeData, GetAwokeDataByReceiveID, GetAllData, Save);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access =
    rpcAccessList(rpcNoRight(Save, u"a guest's checkout request from the room"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAwokeData, GetAwokeDataByReceiveID);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetAllData);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TAwokeCheckoutRule
