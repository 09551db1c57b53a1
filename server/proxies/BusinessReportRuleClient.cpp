#include "BusinessReportRuleClient.h"

#include "methods/BusinessReportRuleMethods.h"

OleVariant TBusinessReportRuleClient::GetBusinessReport(
    TDateTime aStartDate, TDateTime aEndDate, const QString& aStratTime, const QString& aEndTime,
    const QString& aShopID, const QString& aUserID, const QString& aSkipNum, bool aIsChain,
    bool aIsTotal, bool aIsFilteredBankBusinessData)
{
    return call(TBusinessReportRule::GetBusinessReport, aStartDate, aEndDate, aStratTime, aEndTime,
                aShopID, aUserID, aSkipNum, aIsChain, aIsTotal, aIsFilteredBankBusinessData);
}

OleVariant TBusinessReportRuleClient::GetShopCheckOutReport(const QString& aStartDate,
                                                            const QString& aEndDate)
{
    return call(TBusinessReportRule::GetShopCheckOutReport, aStartDate, aEndDate);
}

OleVariant TBusinessReportRuleClient::GetConsumeAnalyse(
    TDateTime aStartDate, TDateTime aEndDate, const QString& aStratTime, const QString& aEndTime,
    const QString& aShopID, const QString& aUserID, bool aIsChain, bool aIsTotal)
{
    return call(TBusinessReportRule::GetConsumeAnalyse, aStartDate, aEndDate, aStratTime, aEndTime,
                aShopID, aUserID, aIsChain, aIsTotal);
}

OleVariant TBusinessReportRuleClient::GetWorkerDeductReport(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID, const QString& aWorkerID, bool IsWorkerShopID,
    bool aIsChain, bool AttendanceMode, const QString& AUserName, int aJiShiChaZhongShiJian,
    bool aIsOnlyGetStructure, bool aIsGetAllFields, bool aIsNotShowDimission)
{
    return call(TBusinessReportRule::GetWorkerDeductReport, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopID, aWorkerID, IsWorkerShopID, aIsChain, AttendanceMode, AUserName,
                aJiShiChaZhongShiJian, aIsOnlyGetStructure, aIsGetAllFields, aIsNotShowDimission);
}

OleVariant TBusinessReportRuleClient::GetReportForGoodsType(const QString& aStartDate,
                                                            const QString& aEndDate,
                                                            const QString& aShopId,
                                                            const QString& aUserId,
                                                            bool aIsCanSeeAllUserReport)
{
    return call(TBusinessReportRule::GetReportForGoodsType, aStartDate, aEndDate, aShopId, aUserId,
                aIsCanSeeAllUserReport);
}

OleVariant TBusinessReportRuleClient::GetWorkerClockReport(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID, const QString& aWorkerID, bool IsWorkerShopID,
    bool aIsChain, bool AttendanceMode, int aJiShiChaZhongShiJian, bool aIsTotal,
    bool aIsNotShowDimission)
{
    return call(TBusinessReportRule::GetWorkerClockReport, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopID, aWorkerID, IsWorkerShopID, aIsChain, AttendanceMode,
                aJiShiChaZhongShiJian, aIsTotal, aIsNotShowDimission);
}

OleVariant TBusinessReportRuleClient::GetWorkerClockReportFast(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID, const QString& aWorkerID,
    const QString& aHeadShipIds, bool IsWorkerShopID, bool aIsChain, bool AttendanceMode,
    int aJiShiChaZhongShiJian, bool aIsTotal, bool aIsNotShowDimission)
{
    return call(TBusinessReportRule::GetWorkerClockReportFast, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopID, aWorkerID, aHeadShipIds, IsWorkerShopID, aIsChain,
                AttendanceMode, aJiShiChaZhongShiJian, aIsTotal, aIsNotShowDimission);
}

OleVariant TBusinessReportRuleClient::GetWorkerPriceReport(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID, const QString& aWorkerID, bool IsWorkerShopID,
    bool aIsChain, bool AttendanceMode, const QString& AUserName, bool aIsOnlyGetStructure,
    bool aIsGetAllFields, bool aIsNotShowDimission)
{
    return call(TBusinessReportRule::GetWorkerPriceReport, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopID, aWorkerID, IsWorkerShopID, aIsChain, AttendanceMode, AUserName,
                aIsOnlyGetStructure, aIsGetAllFields, aIsNotShowDimission);
}

OleVariant TBusinessReportRuleClient::GetConsumeCheckOutPaymentDetail(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID, const QString& aUserID, bool aIsTotal)
{
    return call(TBusinessReportRule::GetConsumeCheckOutPaymentDetail, aStartDate, aEndDate,
                aStartTime, aEndTime, aShopID, aUserID, aIsTotal);
}

OleVariant TBusinessReportRuleClient::GetWorkerConsumesStata(const QString& aStartDate,
                                                             const QString& aEndDate,
                                                             const QString& aShopId)
{
    return call(TBusinessReportRule::GetWorkerConsumesStata, aStartDate, aEndDate, aShopId);
}

OleVariant TBusinessReportRuleClient::GetWorkerConsumesGoodsStata(const QString& aStartDate,
                                                                  const QString& aEndDate,
                                                                  const QString& aShopId,
                                                                  const QString& aWorkerId)
{
    return call(TBusinessReportRule::GetWorkerConsumesGoodsStata, aStartDate, aEndDate, aShopId,
                aWorkerId);
}

OleVariant TBusinessReportRuleClient::GetWorkerConsumesGoodsDetailStata(const QString& aStartDate,
                                                                        const QString& aEndDate,
                                                                        const QString& aShopId,
                                                                        const QString& aGoodsId,
                                                                        const QString& aWorkerId)
{
    return call(TBusinessReportRule::GetWorkerConsumesGoodsDetailStata, aStartDate, aEndDate,
                aShopId, aGoodsId, aWorkerId);
}

OleVariant TBusinessReportRuleClient::GetWorkerTotalClockReport(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID, const QString& aWorkerID, bool IsWorkerShopID,
    bool aIsChain, bool AttendanceMode, int aJiShiChaZhongShiJian, bool aIsTotal,
    bool aIsNotShowDimission)
{
    return call(TBusinessReportRule::GetWorkerTotalClockReport, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopID, aWorkerID, IsWorkerShopID, aIsChain, AttendanceMode,
                aJiShiChaZhongShiJian, aIsTotal, aIsNotShowDimission);
}

QString TBusinessReportRuleClient::ServerClassName() const
{
    return TBusinessReportRule::Class.toString();
}
