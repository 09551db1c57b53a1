#pragma once

#include "DSProxyClient.h"

// The member recharges on the server.
class TSupplementRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The time of the shop's latest recharge; zero when it has none.
    TDateTime GetLastSupplementDateTime(const QString& aShopID);

    OleVariant GetByAutoID(const QString& aAutoID);
    OleVariant GetVPaymentByAutoID(const QString& aAutoID);
    OleVariant GetSupplementByTimeByAutoID(const QString& aAutoID);
    OleVariant GetVSupplementByTimeByDate(const QString& aStartDate, const QString& aEndDate,
                                          const QString& aShopID);
    OleVariant GetVSupplementByTicketByDate(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aShopID);
    OleVariant GetVSupplementByTicketByDateForPresentCard(const QString& aStartDate,
                                                          const QString& aEndDate,
                                                          const QString& aclientID);
    OleVariant GetVByDate(const QString& aStartDate, const QString& aEndDate,
                          const QString& aShopID);
    OleVariant GetVPaymentByDate(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aShopID);
    OleVariant GetVByDateID(const QString& aStartDate, const QString& aEndDate, const QString& aID);
    void SaveByAllDelta(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    void Save(const OleVariant& aSupplementDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetGroupByShopIDByDate(const QString& aStartDate, const QString& aEndDate);
    OleVariant GetSupplementWorkerByAutoID(const QString& aAutoID);
    OleVariant GetSupplementInfo(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aStartTime, const QString& aEndTime,
                                 const QString& aShopID, const QString& aUserID);
    OleVariant GetSupplementTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aShopID, const QString& aUserID);
    OleVariant GetSupplementPaymentInfo(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aStartTime, const QString& aEndTime,
                                        const QString& aShopID, const QString& aUserID);
    OleVariant GetSupplementPaymentTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                             const QString& aShopID, const QString& aUserID);
    OleVariant GetSupplementOtherInfo(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aStartTime, const QString& aEndTime,
                                      const QString& aShopID, const QString& aUserID);
    OleVariant GetSupplementOtherTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                           const QString& aShopID, const QString& aUserID);
    OleVariant GetSupplementAnalyse(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aShopID, const QString& aUserID);
    OleVariant GetCardChangeAnalyse(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aShopID, const QString& aUserName);
    OleVariant GetVSupplementByTimeByID(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aID);
    OleVariant GetVByModifyByDate(const QString& aStartDate, const QString& aEndDate,
                                  const QString& aShopID);
    OleVariant GetVSupplenmentByTimeAndAutoID(const QString& aStartDate, const QString& aEndDate,
                                              const QString& aShopID, int& oExceptSupplenmentCount);
    int GetExceptSupplenmentCount(const QString& aStartDate, const QString& aEndDate,
                                  const QString& aShopID);
    OleVariant GetSupplementWorkerDataBySupplenmentAutoID(const QString& aSupplenmentAutoID);
    void GetSupplementWorkerDuctSum(const QString& aStartDataTime, const QString& aEndDateTime,
                                    const QString& aWorkerId, Currency& oMoney, Currency& oCount,
                                    Currency& oDeduct);
    OleVariant GetSupplementPaymentDataBySupplenmentAutoID(const QString& aSupplenmentAutoID);
    bool UpDateSupplementType(const QString& aSupplementAutoID, const QString& aSupplementType,
                              const QString& aOperationID);
    OleVariant GetUsePromotionDataByDate(const QString& aShopID, const QString& aStartDate,
                                         const QString& aEndDate, const QString& aCardTypeID);
    OleVariant GetVSupplementByDate(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aShopID);
    int GetUnSupplementCount(const QString& aStartDate, const QString& aEndDate,
                             const QString& aShopID);
    OleVariant GetSupplementByTimeCount(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aShopID, const QString& aUserID,
                                        bool aIsTotal, const QString& aStartTime,
                                        const QString& aEndTime);
    OleVariant GetVSupplementByDateAndUserId(const QString& aStartDate, const QString& aEndDate,
                                             const QString& aShopID, const QString& aUserID);
    OleVariant GetSupplementCardType(const QString& aStartDate, const QString& aEndDate,
                                     const QString& aShopID, const QString& aUserID);
};
