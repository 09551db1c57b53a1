#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TFingerPlateRule, which TFingerPlateRuleClient calls.
namespace TFingerPlateRule {

inline constexpr QStringView Class = u"TFingerPlateRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetLocalAll{Class,
                                                                                   u"GetLocalAll"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetClientFingerData{Class,
                                                                           u"GetClientFingerData"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveClient{Class,
                                                                               u"SaveClient"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<void(const QString&, int&, QString&)> DownloadData{Class,
                                                                              u"DownloadData"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetLocalAll, GetAll, GetClientFingerData, SaveClient, Save, DownloadData);

// Who may call what: the methods that open, or change with or without a right.
// Fingerprints: the authorisation fingerprints (277), the members' (292).
inline constexpr auto Access = rpcAccessList(
    rpcOpen(GetLocalAll, u"the fingerprint login matches against these templates"),
    rpcRightNamed(Save, 277), rpcRightNamed(DownloadData, 277), rpcRight(SaveClient, 292));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetClientFingerData);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TFingerPlateRule
