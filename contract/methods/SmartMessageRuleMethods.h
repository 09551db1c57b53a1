#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSmartMessageRule (messages to the technicians' boxes) that
// the station calls.
namespace TSmartMessageRule {

inline constexpr QStringView Class = u"TSmartMessageRule";

inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetSmartLogByWorkerAndDate{Class, u"GetSmartLogByWorkerAndDate"};

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetDataByDateTime{Class, u"GetDataByDateTime"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetDataByWorkerID{
    Class, u"GetDataByWorkerID"};
inline constexpr RpcMethod<int(const QString&, const QString&)> GetDataCount{Class,
                                                                             u"GetDataCount"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveSmartLog{Class,
                                                                                 u"SaveSmartLog"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetDataByRoomIDAndDate{Class, u"GetDataByRoomIDAndDate"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(Save, GetSmartLogByWorkerAndDate, GetDataByDateTime, GetDataByWorkerID,
                  GetDataCount, SaveSmartLog, GetDataByRoomIDAndDate);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access =
    rpcAccessList(rpcNoRight(Save, u"a message for a room's smart devices, sent with the bill"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetSmartLogByWorkerAndDate, GetDataByDateTime, GetDataByRoomIDAndDate);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetDataByWorkerID, GetDataCount, SaveSmartLog);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TSmartMessageRule
