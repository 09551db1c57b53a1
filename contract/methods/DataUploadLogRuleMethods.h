#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TDataUploadLogRule, which TDataUploadLogRuleClient calls.
namespace TDataUploadLogRule {

inline constexpr QStringView Class = u"TDataUploadLogRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetDataByTransmitGroup{
    Class, u"GetDataByTransmitGroup"};
inline constexpr RpcMethod<OleVariant()> GetDataStructure{Class, u"GetDataStructure"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)> GetAllByTime{
    Class, u"GetAllByTime"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<void(const QString&)> SetAllNullByTransmitGroup{
    Class, u"SetAllNullByTransmitGroup"};
inline constexpr RpcMethod<QString()> GetLastTime{Class, u"GetLastTime"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetAllByOperation{Class, u"GetAllByOperation"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&)>
    GetDataByRoomIDAndDate{Class, u"GetDataByRoomIDAndDate"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDataByID{Class, u"GetDataByID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetDataByTransmitGroup, GetDataStructure, GetAllByTime,
                                          Save, SetAllNullByTransmitGroup, GetLastTime,
                                          GetAllByOperation, GetDataByRoomIDAndDate, GetDataByID);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcNoRight(Save, AccessReason::Journal));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetDataByTransmitGroup, GetDataStructure, GetAllByTime, GetLastTime, GetAllByOperation,
             GetDataByRoomIDAndDate, GetDataByID);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(SetAllNullByTransmitGroup);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TDataUploadLogRule
