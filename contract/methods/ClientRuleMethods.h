#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TClientRule, which TClientRuleClient calls.
namespace TClientRule {

inline constexpr QStringView Class = u"TClientRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAllCabinetByShopId{
    Class, u"GetAllCabinetByShopId"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCancostmoneyByID{Class,
                                                                           u"GetCancostmoneyByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetMemberByTimeByID{Class,
                                                                           u"GetMemberByTimeByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetMonthFeeDataByShopID{
    Class, u"GetMonthFeeDataByShopID"};

inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, const QString&,
                               const QString&)>
    GetAWokeVBirthDayAwokeCount{Class, u"GetAWokeVBirthDayAwokeCount"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetRizivNotComeDaysByClientCount{Class, u"GetRizivNotComeDaysByClientCount"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetAwokeClientMaturebyDate{
    Class, u"GetAwokeClientMaturebyDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetAwokeCommemoratebyDate{
    Class, u"GetAwokeCommemoratebyDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int)>
    GetAwokeVByBetweenDate{Class, u"GetAwokeVByBetweenDate"};

// The card lines of a member, built from the one line holding its card number: a string list
// travelling both ways as JSON, null for no list.
inline constexpr RpcMethod<bool(RpcVar<RpcJson>)> OnlyIDToMeneySave{Class, u"OnlyIDToMeneySave"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetAllCabinetByShopId, GetCancostmoneyByID, GetByID, GetMemberByTimeByID,
                  GetMonthFeeDataByShopID, GetAWokeVBirthDayAwokeCount,
                  GetRizivNotComeDaysByClientCount, GetAwokeClientMaturebyDate,
                  GetAwokeCommemoratebyDate, GetAwokeVByBetweenDate, OnlyIDToMeneySave);

} // namespace TClientRule
