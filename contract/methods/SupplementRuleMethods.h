#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSupplementRule, which TSupplementRuleClient calls.
namespace TSupplementRule {

inline constexpr QStringView Class = u"TSupplementRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVPaymentByAutoID{Class,
                                                                           u"GetVPaymentByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetSupplementByTimeByAutoID{
    Class, u"GetSupplementByTimeByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVSupplementByTimeByDate{Class, u"GetVSupplementByTimeByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVSupplementByTicketByDate{Class, u"GetVSupplementByTicketByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVSupplementByTicketByDateForPresentCard{Class,
                                               u"GetVSupplementByTicketByDateForPresentCard"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)> GetVByDate{
    Class, u"GetVByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVPaymentByDate{Class, u"GetVPaymentByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)> GetVByDateID{
    Class, u"GetVByDateID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveByAllDelta{
    Class, u"SaveByAllDelta"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetGroupByShopIDByDate{
    Class, u"GetGroupByShopIDByDate"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetSupplementWorkerByAutoID{
    Class, u"GetSupplementWorkerByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&)>
    GetSupplementInfo{Class, u"GetSupplementInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetSupplementTotalInfo{Class, u"GetSupplementTotalInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&)>
    GetSupplementPaymentInfo{Class, u"GetSupplementPaymentInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetSupplementPaymentTotalInfo{Class, u"GetSupplementPaymentTotalInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&)>
    GetSupplementOtherInfo{Class, u"GetSupplementOtherInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetSupplementOtherTotalInfo{Class, u"GetSupplementOtherTotalInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetSupplementAnalyse{Class, u"GetSupplementAnalyse"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetCardChangeAnalyse{Class, u"GetCardChangeAnalyse"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVSupplementByTimeByID{Class, u"GetVSupplementByTimeByID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVByModifyByDate{Class, u"GetVByModifyByDate"};
inline constexpr RpcMethod<TDateTime(const QString&)> GetLastSupplementDateTime{
    Class, u"GetLastSupplementDateTime"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int&)>
    GetVSupplenmentByTimeAndAutoID{Class, u"GetVSupplenmentByTimeAndAutoID"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetExceptSupplenmentCount{Class, u"GetExceptSupplenmentCount"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetSupplementWorkerDataBySupplenmentAutoID{
    Class, u"GetSupplementWorkerDataBySupplenmentAutoID"};
inline constexpr RpcMethod<void(const QString&, const QString&, const QString&, Currency&,
                                Currency&, Currency&)>
    GetSupplementWorkerDuctSum{Class, u"GetSupplementWorkerDuctSum"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetSupplementPaymentDataBySupplenmentAutoID{
    Class, u"GetSupplementPaymentDataBySupplenmentAutoID"};
// The recharge, its new payment type and the operation's id, taken once by the station and
// kept across retries: a repeat of a stored change answers true.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    UpDateSupplementType{Class, u"UpDateSupplementType"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetUsePromotionDataByDate{Class, u"GetUsePromotionDataByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVSupplementByDate{Class, u"GetVSupplementByDate"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetUnSupplementCount{Class, u"GetUnSupplementCount"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, bool, const QString&, const QString&)>
    GetSupplementByTimeCount{Class, u"GetSupplementByTimeCount"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetVSupplementByDateAndUserId{Class, u"GetVSupplementByDateAndUserId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetSupplementCardType{Class, u"GetSupplementCardType"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetByAutoID, GetVPaymentByAutoID, GetSupplementByTimeByAutoID, GetVSupplementByTimeByDate,
    GetVSupplementByTicketByDate, GetVSupplementByTicketByDateForPresentCard, GetVByDate,
    GetVPaymentByDate, GetVByDateID, SaveByAllDelta, Save, GetGroupByShopIDByDate,
    GetSupplementWorkerByAutoID, GetSupplementInfo, GetSupplementTotalInfo,
    GetSupplementPaymentInfo, GetSupplementPaymentTotalInfo, GetSupplementOtherInfo,
    GetSupplementOtherTotalInfo, GetSupplementAnalyse, GetCardChangeAnalyse,
    GetVSupplementByTimeByID, GetVByModifyByDate, GetLastSupplementDateTime,
    GetVSupplenmentByTimeAndAutoID, GetExceptSupplenmentCount,
    GetSupplementWorkerDataBySupplenmentAutoID, GetSupplementWorkerDuctSum,
    GetSupplementPaymentDataBySupplenmentAutoID, UpDateSupplementType, GetUsePromotionDataByDate,
    GetVSupplementByDate, GetUnSupplementCount, GetSupplementByTimeCount,
    GetVSupplementByDateAndUserId, GetSupplementCardType);

// Who may call what: the methods that open, or change with or without a right.
// Recharges (9), refunds of card cash (252), reversals (19) and the payment type (207); the
// handler asks each recharge of the set for its own right, and 110 for a card of another shop.
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(SaveByAllDelta, 9, 252, 19), rpcRight(UpDateSupplementType, 207));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(
    GetByAutoID, GetVPaymentByAutoID, GetSupplementByTimeByAutoID, GetVSupplementByTimeByDate,
    GetVSupplementByTicketByDate, GetVSupplementByTicketByDateForPresentCard, GetVByDate,
    GetVPaymentByDate, GetVByDateID, GetGroupByShopIDByDate, GetSupplementWorkerByAutoID,
    GetSupplementAnalyse, GetCardChangeAnalyse, GetVSupplementByTimeByID, GetVByModifyByDate,
    GetLastSupplementDateTime, GetVSupplenmentByTimeAndAutoID, GetExceptSupplenmentCount,
    GetSupplementWorkerDataBySupplenmentAutoID, GetSupplementPaymentDataBySupplenmentAutoID,
    GetUsePromotionDataByDate, GetVSupplementByDate, GetUnSupplementCount,
    GetVSupplementByDateAndUserId, GetSupplementCardType);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(Save, GetSupplementInfo, GetSupplementTotalInfo, GetSupplementPaymentInfo,
                GetSupplementPaymentTotalInfo, GetSupplementOtherInfo, GetSupplementOtherTotalInfo,
                GetSupplementWorkerDuctSum, GetSupplementByTimeCount);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TSupplementRule
