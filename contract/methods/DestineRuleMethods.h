#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TDestineRule (reservations) that the station calls.
namespace TDestineRule {

inline constexpr QStringView Class = u"TDestineRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetOneDayDataByCurTime{Class, u"GetOneDayDataByCurTime"};

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&)>
    GetWorkerOneDayDestineData{Class, u"GetWorkerOneDayDestineData"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByReceiveID{Class, u"GetByReceiveID"};

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetWorkerDestineInfoByDate{Class, u"GetWorkerDestineInfoByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetRoomDestineInfoByDate{Class, u"GetRoomDestineInfoByDate"};
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> UpdateState{
    Class, u"UpdateState"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetOneDayDataByCurTime, GetWorkerOneDayDestineData,
                                          GetByReceiveID,
                                          GetWorkerDestineInfoByDate, GetRoomDestineInfoByDate,
                                          UpdateState);

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(UpdateState, u"a reservation's state as its bill is opened or deleted"));

} // namespace TDestineRule
