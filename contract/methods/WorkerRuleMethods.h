#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerRule, which TWorkerRuleClient calls.
namespace TWorkerRule {

inline constexpr QStringView Class = u"TWorkerRule";

inline constexpr RpcMethod<OleVariant(bool)> GetAllNatural{Class, u"GetAllNatural"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVNaturalByShopID{Class,
                                                                           u"GetVNaturalByShopID"};
// The shop's technicians for the queue pickers: f_flag (0, the picker's check) and the fields
// the picker shows, F_STATE2 the worker's duty state.
inline constexpr RpcMethod<OleVariant(const QString&)> GetVNaturalHaveFlagByShopID{
    Class, u"GetVNaturalHaveFlagByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNaturalByShopID{Class,
                                                                          u"GetNaturalByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNormalByShopID{Class,
                                                                         u"GetNormalByShopID"};
inline constexpr RpcMethod<OleVariant(bool)> GetWorkerList{Class, u"GetWorkerList"};
inline constexpr RpcMethod<OleVariant(bool)> GetVAllNatural{Class, u"GetVAllNatural"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetStartWorkingDataByShop{
    Class, u"GetStartWorkingDataByShop"};

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetAwokeWorkerCommemoratebyDate{Class, u"GetAwokeWorkerCommemoratebyDate"};
inline constexpr RpcMethod<int(const QString&)> GetWorkerYearCountByShopId{
    Class, u"GetWorkerYearCountByShopId"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, const QString&,
                               const QString&)>
    GetVBirthDayAwokeCount{Class, u"GetVBirthDayAwokeCount"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&)>
    GetWorkerQueueDetial{Class, u"GetWorkerQueueDetial"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetAllNatural, GetVNaturalByShopID, GetNaturalByShopID, GetWorkerList,
                  GetVAllNatural, GetStartWorkingDataByShop, GetAwokeWorkerCommemoratebyDate,
                  GetWorkerYearCountByShopId, GetVBirthDayAwokeCount, GetNormalByShopID,
                  GetVNaturalHaveFlagByShopID, GetWorkerQueueDetial);

} // namespace TWorkerRule
