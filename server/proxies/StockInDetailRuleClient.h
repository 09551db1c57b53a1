#pragma once

#include "DSProxyClient.h"

// The methods of the server class TStockInDetailRule that the station calls: the rows of a
// stock sheet ("STOCKINDETAIL" stock in, "TAKEOUTDETAIL" taken out for a bill).
class TStockInDetailRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The rows of the sheet aID of the kind aTableName.
    OleVariant GetByID(const QString& aTableName, const QString& aID);
    // A change set of the sheet's rows, the stock and the journal, in one transaction.
    void SaveByAllDelta(const QString& aTableName, const OleVariant& aData, int& oErrorCount,
                        QString& oMessage);
    // The row aAutoID of the kind aTableName; -1 gives the kind's rows without any, as an
    // empty sheet to fill.
    OleVariant GetByAutoID(const QString& aTableName, int aAutoID);
    OleVariant GetByIDList(const QString& aTableName, const QString& aID);
    OleVariant GetByIDOrID1(const QString& aTableName, const QString& aID, const QString& aID1);
    OleVariant GetVByBetweenMonth(const QString& aTableName, const QString& aStartMonth,
                                  const QString& aEndMonth, const QString& aShopID,
                                  const QString& aDepotID);
    OleVariant GetVByBetweenDate(const QString& aTableName, const QString& aStartDate,
                                 const QString& aEndDate, const QString& aShopID,
                                 const QString& aDepotID);
    void Save(const QString& aTableName, const OleVariant& aDelta, const OleVariant& aDetailDelta,
              const OleVariant& aDataUpLoadLogDelta, int& oErrorCount, QString& oMessage);
    bool DeleteByAutoID(const QString& aTableName, int aAutoID, QString& oMessage);
};
