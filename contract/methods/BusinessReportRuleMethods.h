#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TBusinessReportRule, which TBusinessReportRuleClient calls:
// the business (takings) report, the consumption analysis, the takings by goods category,
// the shops' checkout report and the technicians' commission, clock and consumption reports.
namespace TBusinessReportRule {

inline constexpr QStringView Class = u"TBusinessReportRule";

using Text = const QString&;

// (start, end, business day start time, end time, shops, cashier, skip, chain, total, bank
// filter)
inline constexpr RpcMethod<OleVariant(TDateTime, TDateTime, Text, Text, Text, Text, Text, bool,
                                      bool, bool)>
    GetBusinessReport{Class, u"GetBusinessReport"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetShopCheckOutReport{Class,
                                                                         u"GetShopCheckOutReport"};
// (start, end, business day start time, end time, shops, cashier, chain, total)
inline constexpr RpcMethod<OleVariant(TDateTime, TDateTime, Text, Text, Text, Text, bool, bool)>
    GetConsumeAnalyse{Class, u"GetConsumeAnalyse"};
// (start, end, start time, end time, shops, worker, worker's shop, chain, attendance mode, user,
// clock gap minutes, only the fields, all fields, leave out who left)
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, bool, bool, bool, Text,
                                      int, bool, bool, bool)>
    GetWorkerDeductReport{Class, u"GetWorkerDeductReport"};
// (start, end, shops, user, may see every cashier)
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, bool)> GetReportForGoodsType{
    Class, u"GetReportForGoodsType"};
// (start, end, start time, end time, shops, worker, worker's shop, chain, attendance mode,
// clock gap minutes, total, leave out who left)
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, bool, bool, bool, int,
                                      bool, bool)>
    GetWorkerClockReport{Class, u"GetWorkerClockReport"};
// The same with the headships after the worker.
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, Text, bool, bool, bool,
                                      int, bool, bool)>
    GetWorkerClockReportFast{Class, u"GetWorkerClockReportFast"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, bool, bool, bool, Text,
                                      bool, bool, bool)>
    GetWorkerPriceReport{Class, u"GetWorkerPriceReport"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, bool)>
    GetConsumeCheckOutPaymentDetail{Class, u"GetConsumeCheckOutPaymentDetail"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetWorkerConsumesStata{
    Class, u"GetWorkerConsumesStata"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetWorkerConsumesGoodsStata{
    Class, u"GetWorkerConsumesGoodsStata"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text)>
    GetWorkerConsumesGoodsDetailStata{Class, u"GetWorkerConsumesGoodsDetailStata"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, bool, bool, bool, int,
                                      bool, bool)>
    GetWorkerTotalClockReport{Class, u"GetWorkerTotalClockReport"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetBusinessReport, GetShopCheckOutReport, GetConsumeAnalyse, GetWorkerDeductReport,
    GetReportForGoodsType, GetWorkerClockReport, GetWorkerClockReportFast, GetWorkerPriceReport,
    GetConsumeCheckOutPaymentDetail, GetWorkerConsumesStata, GetWorkerConsumesGoodsStata,
    GetWorkerConsumesGoodsDetailStata, GetWorkerTotalClockReport);

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetBusinessReport, GetShopCheckOutReport, GetConsumeAnalyse, GetWorkerDeductReport,
             GetReportForGoodsType, GetWorkerConsumesStata, GetWorkerConsumesGoodsStata,
             GetWorkerConsumesGoodsDetailStata, GetWorkerTotalClockReport);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetWorkerClockReport, GetWorkerClockReportFast,
                                             GetWorkerPriceReport, GetConsumeCheckOutPaymentDetail);

static_assert(rpcDeclaresEveryMethod<All, Reads, Unserved>());

// Every report needs a logged-in user only (no entry in the access table); what he may see
// of it the server decides from his rights.

} // namespace TBusinessReportRule
