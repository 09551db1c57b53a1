#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TPromotePlanRule, which TPromotePlanRuleClient calls.
namespace TPromotePlanRule {

inline constexpr QStringView Class = u"TPromotePlanRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetDataByShopID{Class, u"GetDataByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetPromoteLogDataByShopID{Class, u"GetPromoteLogDataByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SavePromoteLog{
    Class, u"SavePromoteLog"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPromoteClientData{
    Class, u"GetPromoteClientData"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)>
    SavePromoteLogAndClient{Class, u"SavePromoteLogAndClient"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetPromoteClientLogData{Class, u"GetPromoteClientLogData"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetDataByShopID, Save, GetPromoteLogDataByShopID, SavePromoteLog,
                  GetPromoteClientData, SavePromoteLogAndClient, GetPromoteClientLogData);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(SavePromoteLogAndClient, 289));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetDataByShopID, GetPromoteClientData, GetPromoteClientLogData);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(Save, GetPromoteLogDataByShopID, SavePromoteLog);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TPromotePlanRule
