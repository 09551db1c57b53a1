#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TScheduleRule, which TScheduleRuleClient calls: shifts and
// attendance time slots.
namespace TScheduleRule {

inline constexpr QStringView Class = u"TScheduleRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopId{Class, u"GetByShopId"};
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<QString(const QString&)> GetWorkerScheduleIDByWorkerID{
    Class, u"GetWorkerScheduleIDByWorkerID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllTime{Class, u"GetAllTime"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveTime{Class, u"SaveTime"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetByID, Save, GetByShopId, DeleteByID,
                                          GetWorkerScheduleIDByWorkerID, GetAllTime, SaveTime);

// Who may call what (the others need a logged-in user): the shifts and their time slots are
// setup (169).
inline constexpr auto Access =
    rpcAccessList(rpcRight(Save, 169), rpcRight(SaveTime, 169), rpcRight(DeleteByID, 169));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetByID, GetByShopId, GetAllTime);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetWorkerScheduleIDByWorkerID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TScheduleRule
