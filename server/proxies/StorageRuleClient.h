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
};
