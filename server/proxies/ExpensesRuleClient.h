#pragma once

#include "DSProxyClient.h"

// The workers' expense records.
class TExpensesRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // One worker's expenses (archive number) in a period.
    OleVariant GetDataByWorkerID(const QString& aWorkerID, const QString& aStartDate,
                                 const QString& aEndDate);
    // One expense record.
    OleVariant GetDataByAutoID(int aAutoID);
    // The expenses of a quoted shop list in a period.
    OleVariant GetDataByShopID(const QString& aShopID, const QString& aStartDate,
                               const QString& aEndDate);
    // The open expenses due within aDay days.
    OleVariant GetDataByAwoke(const QString& aShopID, int aDay);
    // The same for the reminder counter; only the rows are counted.
    OleVariant GetRizivDataByAwoke(const QString& aShopID, int aDay);
    // Deletes one record; true = deleted.
    bool DelDataByAutoID(int aAutoID);
    // Not supported: no caller.
    bool DelDataByDate(const QString& aStartDate, const QString& aEndDate);
    // The change set of one record.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
