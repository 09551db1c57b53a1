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
};
