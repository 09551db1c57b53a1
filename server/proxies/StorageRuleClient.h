#pragma once

#include "DSProxyClient.h"

// The methods of the server class TStorageRule that the station calls: stock.
class TStorageRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The stock rows of the month whose balance has run out.
    OleVariant GetRizivStorageMonth(const QString& aMonth, const QString& aShopID);
    // The stock rows of the month and shop (aDepotID empty: every depot).
    OleVariant GetByMonthAndShopID(const QString& aMonth, const QString& aShopID,
                                   const QString& aDepotID);
    // The stock of one goods in one depot and month (initial + in - out + adjusted +
    // transferred).
    double GetAmoutByGoodsID(const QString& aMonth, const QString& aGoodsID,
                             const QString& aDepotID, const QString& aShopID);
    // The stock rows of the month, shop and depot.
    OleVariant GetByMonthAndShopIDAndDepotID(const QString& aMonth, const QString& aShopID,
                                             const QString& aDepotID);
    OleVariant GetByGoodsID1(const QString& aGoodsID, const QString& aDepotID,
                             const QString& aShopID, const QString& aMonth);
    OleVariant GetByGoodsID(const QString& aGoodsID, const QString& aDepotIDFrom,
                            const QString& aDepotIDTo, const QString& aShopID,
                            const QString& aMonth);
    OleVariant GetByShopID(const QString& aShopID);
    OleVariant GetVByShopID(const QString& aShopID);
    OleVariant GetVByBetweenMonth1(const QString& aStartMonth, const QString& aEndMonth,
                                   const QString& aShopID);
    OleVariant GetVByBetweenMonth(const QString& aStartMonth, const QString& aEndMonth,
                                  const QString& aShopID, const QString& aDepotID);
    bool DeleteByAutoID(int aAutoID, bool aIsDataUpLoad, QString& oMessage);
    OleVariant GetVStorageDetailByBetweenMonth(const QString& aStartMonth, const QString& aEndMonth,
                                               const QString& aShopID, const QString& aDepotID,
                                               const QString& aGoodsID);
    OleVariant GetVStorageByBetweenMonth(const QString& aStartMonth, const QString& aEndMonth,
                                         const QString& aShopID, const QString& aDepotID,
                                         const QString& aGoodsID);
    OleVariant GetStorageInfo(const QString& aStartDate, const QString& aEndDate,
                              const QString& aShopID);
    OleVariant GetStorageTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                   const QString& aShopID);
    OleVariant GetStorageAnalyse(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aShopID);
    OleVariant GetVStorageMonthAnalysis(const QString& aMonth1, const QString& aMonth2,
                                        const QString& aDepotID, const QString& aShopID);
};
