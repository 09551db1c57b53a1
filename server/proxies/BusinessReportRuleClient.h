#pragma once

#include "DSProxyClient.h"

// The methods of the server class TBusinessReportRule that the report windows call.
class TBusinessReportRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetBusinessReport(TDateTime aStartDate, TDateTime aEndDate,
                                 const QString& aStratTime, const QString& aEndTime,
                                 const QString& aShopID, const QString& aUserID,
                                 const QString& aSkipNum, bool aIsChain, bool aIsTotal,
                                 bool aIsFilteredBankBusinessData);
    OleVariant GetShopCheckOutReport(const QString& aStartDate, const QString& aEndDate);
    OleVariant GetConsumeAnalyse(TDateTime aStartDate, TDateTime aEndDate,
                                 const QString& aStratTime, const QString& aEndTime,
                                 const QString& aShopID, const QString& aUserID, bool aIsChain,
                                 bool aIsTotal);
    OleVariant GetWorkerDeductReport(const QString& aStartDate, const QString& aEndDate,
                                     const QString& aStartTime, const QString& aEndTime,
                                     const QString& aShopID, const QString& aWorkerID,
                                     bool IsWorkerShopID, bool aIsChain, bool AttendanceMode,
                                     const QString& AUserName, int aJiShiChaZhongShiJian,
                                     bool aIsOnlyGetStructure, bool aIsGetAllFields,
                                     bool aIsNotShowDimission);
    OleVariant GetReportForGoodsType(const QString& aStartDate, const QString& aEndDate,
                                     const QString& aShopId, const QString& aUserId,
                                     bool aIsCanSeeAllUserReport);
    OleVariant GetWorkerClockReport(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aStartTime, const QString& aEndTime,
                                    const QString& aShopID, const QString& aWorkerID,
                                    bool IsWorkerShopID, bool aIsChain, bool AttendanceMode,
                                    int aJiShiChaZhongShiJian, bool aIsTotal,
                                    bool aIsNotShowDimission);
    OleVariant GetWorkerClockReportFast(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aStartTime, const QString& aEndTime,
                                        const QString& aShopID, const QString& aWorkerID,
                                        const QString& aHeadShipIds, bool IsWorkerShopID,
                                        bool aIsChain, bool AttendanceMode,
                                        int aJiShiChaZhongShiJian, bool aIsTotal,
                                        bool aIsNotShowDimission);
    OleVariant GetWorkerPriceReport(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aStartTime, const QString& aEndTime,
                                    const QString& aShopID, const QString& aWorkerID,
                                    bool IsWorkerShopID, bool aIsChain, bool AttendanceMode,
                                    const QString& AUserName, bool aIsOnlyGetStructure,
                                    bool aIsGetAllFields, bool aIsNotShowDimission);
    OleVariant GetConsumeCheckOutPaymentDetail(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aStartTime, const QString& aEndTime,
                                               const QString& aShopID, const QString& aUserID,
                                               bool aIsTotal);
    OleVariant GetWorkerConsumesStata(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aShopId);
    OleVariant GetWorkerConsumesGoodsStata(const QString& aStartDate, const QString& aEndDate,
                                           const QString& aShopId, const QString& aWorkerId);
    OleVariant GetWorkerConsumesGoodsDetailStata(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aShopId, const QString& aGoodsId,
                                                 const QString& aWorkerId);
    OleVariant GetWorkerTotalClockReport(const QString& aStartDate, const QString& aEndDate,
                                         const QString& aStartTime, const QString& aEndTime,
                                         const QString& aShopID, const QString& aWorkerID,
                                         bool IsWorkerShopID, bool aIsChain, bool AttendanceMode,
                                         int aJiShiChaZhongShiJian, bool aIsTotal,
                                         bool aIsNotShowDimission);
};
