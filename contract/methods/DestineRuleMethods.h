/*
 * Binds each remote call on reservations to a compile-time descriptor: a typed C++ signature plus
 * the class and method names as text. The descriptors are then gathered in All, and each is sorted
 * into one of three groups: changes with their right or reason, plain reads, and calls that are
 * not served. A closing compile-time check compares the groups with All, so a new method needs its
 * constant, its place in All and its place in one group before the header builds as intended.
 * There is no run-time state and no call order; everything is constant data.
 */
#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TDestineRule (reservations, web reservations and the
// orders of the online reservation service), in the order the class declares them.
namespace TDestineRule {

// A view of a string literal, which lives for the whole program, so each descriptor can hold it
// without owning or copying text. All descriptors below name this constant rather than repeating
// the literal, which keeps them on one server class.
inline constexpr QStringView Class = u"TDestineRule";

using S = const QString&;
using V = const OleVariant&;

// The signature in the template argument fixes the argument and result types, but the quoted name
// is plain text that the compiler does not compare with the constant's name. Rename both together,
// and only along with the server.
inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(S)> GetByID{Class, u"GetByID"};
// With several S parameters in a row the compiler cannot tell them apart: swapped texts still
// build and fail only in the result. Check the order against the server method when adding a call
// here or to the other multi-text methods.
inline constexpr RpcMethod<OleVariant(S, S, S)> GetVByWorkerID{Class, u"GetVByWorkerID"};
inline constexpr RpcMethod<OleVariant(S)> GetWorkerIDByID{Class, u"GetWorkerIDByID"};
inline constexpr RpcMethod<OleVariant(S, S, S)> GetVByDate{Class, u"GetVByDate"};
inline constexpr RpcMethod<OleVariant(S, S, S)> GetVByControlDate{Class, u"GetVByControlDate"};
inline constexpr RpcMethod<OleVariant(S, S)> GetVByComeDate{Class, u"GetVByComeDate"};
inline constexpr RpcMethod<OleVariant(S)> GetVNatural{Class, u"GetVNatural"};
// The variants go in as const references, while the int and the text are plain references through
// which the call hands values back. As the return type is void, those two are the only way a
// caller hears how the save went.
inline constexpr RpcMethod<void(V, V, V, int&, QString&)> Save{Class, u"Save"};
// Takes one variant more than Save, so the two are not interchangeable. It stands among the
// unserved methods, so a call gets the "not supported" answer whatever rights the user holds.
inline constexpr RpcMethod<void(V, V, V, V, int&, QString&)> SaveWeiXinDestine{
    Class, u"SaveWeiXinDestine"};
inline constexpr RpcMethod<bool(S, QString&)> DeleteByID{Class, u"DeleteByID"};
// Open without a right, unlike UpdateStartDateTime below, which asks right 1. Opening or deleting
// a bill has to move the reservation's state even for a user who may not edit reservations, so
// putting a right here would block that bill work.
inline constexpr RpcMethod<bool(S, S, QString&)> UpdateState{Class, u"UpdateState"};
inline constexpr RpcMethod<bool(S, S, S, QString&)> UpdateStartDateTime{Class,
                                                                        u"UpdateStartDateTime"};
inline constexpr RpcMethod<OleVariant(S, S, S, S, S, S)> GetDestineByDate{Class,
                                                                          u"GetDestineByDate"};
inline constexpr RpcMethod<OleVariant(S, S, S)> GetDestineTotalByDate{Class,
                                                                      u"GetDestineTotalByDate"};
inline constexpr RpcMethod<OleVariant(S, S, int)> GetDestineByClientID{Class,
                                                                       u"GetDestineByClientID"};
inline constexpr RpcMethod<OleVariant(S, S, int)> GetDestineByTelephone{Class,
                                                                        u"GetDestineByTelephone"};
inline constexpr RpcMethod<OleVariant(S, S, S)> GetOneDayDataByCurTime{Class,
                                                                       u"GetOneDayDataByCurTime"};
// Has neither a result nor a reference parameter, so its signature gives the caller no message or
// count to inspect, in contrast to the other saves here.
inline constexpr RpcMethod<void(V)> SaveToLoaclData{Class, u"SaveToLoaclData"};
inline constexpr RpcMethod<OleVariant(S, S, S, S, S)> GetWorkerOneDayDestineData{
    Class, u"GetWorkerOneDayDestineData"};
// Takes the same five texts as GetCurRoomDestineState but answers with a plain bool instead of a
// variant. The result type is part of the descriptor, so exchanging one for the other changes what
// the caller must handle.
inline constexpr RpcMethod<bool(S, S, S, S, S)> CheckCurRoomDestineState{
    Class, u"CheckCurRoomDestineState"};
inline constexpr RpcMethod<OleVariant(S, S, S, S, int)> GetOneDayDestineData{
    Class, u"GetOneDayDestineData"};
inline constexpr RpcMethod<OleVariant(S, S, S, S, S)> GetCurRoomDestineState{
    Class, u"GetCurRoomDestineState"};
inline constexpr RpcMethod<OleVariant(S)> GetDestineWorkerByID{Class, u"GetDestineWorkerByID"};
inline constexpr RpcMethod<OleVariant(S, S, S, S, S)> GetDestinDailyInfo{Class,
                                                                         u"GetDestinDailyInfo"};
inline constexpr RpcMethod<OleVariant(S, S, S)> GetDestineDailyTotalInfo{
    Class, u"GetDestineDailyTotalInfo"};
inline constexpr RpcMethod<OleVariant(S, S, S)> GetOneDayAllDestineData{Class,
                                                                        u"GetOneDayAllDestineData"};
inline constexpr RpcMethod<OleVariant(S, S, S, S)> GetWorkerDestineInfoByDate{
    Class, u"GetWorkerDestineInfoByDate"};
inline constexpr RpcMethod<OleVariant(S, S, S, S)> GetRoomDestineInfoByDate{
    Class, u"GetRoomDestineInfoByDate"};
inline constexpr RpcMethod<OleVariant(S)> GetByReceiveID{Class, u"GetByReceiveID"};
// Differs from the next method by a single V in the name and has an identical signature, so the
// compiler will not notice if one is used for the other.
inline constexpr RpcMethod<OleVariant(S, S, S, int)> GetAwokeVWeiXinDestineNoticeByShopID{
    Class, u"GetAwokeVWeiXinDestineNoticeByShopID"};
inline constexpr RpcMethod<OleVariant(S, S, S, int)> GetAwokeWeiXinDestineNoticeByShopID{
    Class, u"GetAwokeWeiXinDestineNoticeByShopID"};
inline constexpr RpcMethod<OleVariant(S, S, S, S)> GetFASTDESTINEWORKERBYWorkerID{
    Class, u"GetFASTDESTINEWORKERBYWorkerID"};
inline constexpr RpcMethod<void(V, V, int&, QString&)> SaveHttpDestine{Class, u"SaveHttpDestine"};
inline constexpr RpcMethod<OleVariant(S, S, int)> GetHttpDestineInfoByShop{
    Class, u"GetHttpDestineInfoByShop"};
inline constexpr RpcMethod<OleVariant(S, S, S, int)> GetHttpDestineInfoByDate{
    Class, u"GetHttpDestineInfoByDate"};
// Answers with a bare int, so the caller has no variant to unpack, unlike the neighbouring reads
// of web reservations.
inline constexpr RpcMethod<int(S, int)> GetHttpDestineCount{Class, u"GetHttpDestineCount"};
inline constexpr RpcMethod<OleVariant(S, int)> GetHttpDestineGoods{Class, u"GetHttpDestineGoods"};
// The second argument is an int, whereas UpdateState takes text there. The two also sit in Access
// for different reasons: this one serves the online windows, the other follows a bill.
inline constexpr RpcMethod<bool(S, int, QString&)> UpdateDestineState{Class, u"UpdateDestineState"};
inline constexpr RpcMethod<OleVariant(S)> GetExpiredByWorker{Class, u"GetExpiredByWorker"};
inline constexpr RpcMethod<OleVariant(S, int, int)> GetDestineOrderNeedHandle{
    Class, u"GetDestineOrderNeedHandle"};
inline constexpr RpcMethod<OleVariant(S)> GetOneDestineOrder{Class, u"GetOneDestineOrder"};
// Of the order lookups, the two by UUID are served as reads; GetOneDestineOrder and
// GetOneDestineOrderByDestineID are not. Choose the UUID form for a station call.
inline constexpr RpcMethod<OleVariant(S)> GetOneDestineOrderByUUID{Class,
                                                                   u"GetOneDestineOrderByUUID"};
inline constexpr RpcMethod<OleVariant(S)> GetOneDestineOrderWorkerByUUID{
    Class, u"GetOneDestineOrderWorkerByUUID"};
inline constexpr RpcMethod<OleVariant(S)> GetOneDestineOrderByDestineID{
    Class, u"GetOneDestineOrderByDestineID"};
inline constexpr RpcMethod<bool(S, int, QString&)> CheckOrderByDestineIDAndState{
    Class, u"CheckOrderByDestineIDAndState"};
// Listed as a read although it has a non-const text parameter: that reference carries words back
// to the caller and does not mean that stored data changes.
inline constexpr RpcMethod<bool(S, QString&)> CheckByUuid{Class, u"CheckByUuid"};
inline constexpr RpcMethod<OleVariant(S, S, S)> GetNeedHandle{Class, u"GetNeedHandle"};
inline constexpr RpcMethod<OleVariant(S, S, S)> GetComplete{Class, u"GetComplete"};
inline constexpr RpcMethod<OleVariant()> GetNeedHandleWorker{Class, u"GetNeedHandleWorker"};
// The caller's reason goes in oMessage and the server's words come back in it.
inline constexpr RpcMethod<bool(S, RpcVar<QString>)> UpdateOnlineCanceled{Class,
                                                                          u"UpdateOnlineCanceled"};
// Our own: records that the guest of a reservation was reminded of it on a day ("yyyy-MM-dd");
// true only for the first station that asks, so a guest gets one reminder a day however many
// stations watch the reservations.
inline constexpr RpcMethod<bool(S, S)> ClaimNotComeRemind{Class, u"ClaimNotComeRemind"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetAll, GetByID, GetVByWorkerID, GetWorkerIDByID, GetVByDate, GetVByControlDate, GetVByComeDate,
    GetVNatural, Save, SaveWeiXinDestine, DeleteByID, UpdateState, UpdateStartDateTime,
    GetDestineByDate, GetDestineTotalByDate, GetDestineByClientID, GetDestineByTelephone,
    GetOneDayDataByCurTime, SaveToLoaclData, GetWorkerOneDayDestineData, CheckCurRoomDestineState,
    GetOneDayDestineData, GetCurRoomDestineState, GetDestineWorkerByID, GetDestinDailyInfo,
    GetDestineDailyTotalInfo, GetOneDayAllDestineData, GetWorkerDestineInfoByDate,
    GetRoomDestineInfoByDate, GetByReceiveID, GetAwokeVWeiXinDestineNoticeByShopID,
    GetAwokeWeiXinDestineNoticeByShopID, GetFASTDESTINEWORKERBYWorkerID, SaveHttpDestine,
    GetHttpDestineInfoByShop, GetHttpDestineInfoByDate, GetHttpDestineCount, GetHttpDestineGoods,
    UpdateDestineState, GetExpiredByWorker, GetDestineOrderNeedHandle, GetOneDestineOrder,
    GetOneDestineOrderByUUID, GetOneDestineOrderWorkerByUUID, GetOneDestineOrderByDestineID,
    CheckOrderByDestineIDAndState, CheckByUuid, GetNeedHandle, GetComplete, GetNeedHandleWorker,
    UpdateOnlineCanceled, ClaimNotComeRemind);
// Pins the length of All, so adding or dropping a name there stops the build until the number is
// changed on purpose. A constant that is declared but left out of All does not alter the count, so
// this line cannot reveal it.
static_assert(All.size() == 52);

// Who may call what: the methods that open, or change with or without a right.
// The reservation window (right 1) saves and moves reservations; the online windows open by
// the shop's parameters and ask no right.
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(UpdateState, u"a reservation's state as its bill is opened or deleted"),
    rpcRightNamed(Save, 1), rpcRightNamed(UpdateStartDateTime, 1),
    rpcNoRight(UpdateDestineState, u"a web reservation handled in the online windows"),
    rpcNoRight(UpdateOnlineCanceled, u"a reservation whose online order was refunded"),
    rpcNoRight(
        ClaimNotComeRemind,
        u"claims a reservation's not-come reminder of the day, so that one station shows it once"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(
    GetByID, GetWorkerIDByID, GetDestineByClientID, GetDestineByTelephone, GetOneDayDataByCurTime,
    GetWorkerOneDayDestineData, GetOneDayAllDestineData, GetWorkerDestineInfoByDate,
    GetRoomDestineInfoByDate, GetByReceiveID, GetHttpDestineInfoByShop, GetHttpDestineInfoByDate,
    GetHttpDestineCount, GetHttpDestineGoods, GetExpiredByWorker, GetDestineOrderNeedHandle,
    GetOneDestineOrderByUUID, GetOneDestineOrderWorkerByUUID, CheckByUuid, GetNeedHandle,
    GetComplete);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    GetAll, GetVByWorkerID, GetVByDate, GetVByControlDate, GetVByComeDate, GetVNatural,
    SaveWeiXinDestine, DeleteByID, GetDestineByDate, GetDestineTotalByDate, SaveToLoaclData,
    CheckCurRoomDestineState, GetOneDayDestineData, GetCurRoomDestineState, GetDestineWorkerByID,
    GetDestinDailyInfo, GetDestineDailyTotalInfo, GetAwokeVWeiXinDestineNoticeByShopID,
    GetAwokeWeiXinDestineNoticeByShopID, GetFASTDESTINEWORKERBYWorkerID, SaveHttpDestine,
    GetOneDestineOrder, GetOneDestineOrderByDestineID, CheckOrderByDestineIDAndState,
    GetNeedHandleWorker);

// Sorting must cover the whole list: 6 methods in Access, 21 in Reads and 25 in Unserved make the
// 52 of All. Moving a method between groups keeps the sum but changes who can reach it, which this
// check cannot judge.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TDestineRule
