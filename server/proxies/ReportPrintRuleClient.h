#pragma once

#include "DSProxyClient.h"

// The methods of the server class TReportPrintRule that the station calls: the print log.
class TReportPrintRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Records one print of the document aId of the kind aPrintType ("CheckOutID",
    // "SupplentID", "ConsumeWorkerID") and answers how often it has been printed, this
    // print included.
    int AddPrintLog(const QString& aShopID, const QString& aPrintType, const QString& aConsumeId,
                    const QString& aId, const QString& aUserId);
    // The log rows of the record numbered aAnyID (any of its ids) and its single prints, in
    // the period; the end is the day after the last day wanted.
    OleVariant GetDataByAnyID(const QString& aShopID, const QString& aAnyID,
                              const QString& aStartDate, const QString& aEndDate);
    OleVariant GetDetailDataByAnyID(const QString& aShopID, const QString& aAnyID,
                                    const QString& aStartDate, const QString& aEndDate);
};
