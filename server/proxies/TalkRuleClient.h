#pragma once

#include "DSProxyClient.h"

// The workers' talk records and talk templates.
class TTalkRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // One worker's talks in a period; empty dates: all of them.
    OleVariant GetDataByWorkerID(const QString& aWorkerID, const QString& aStartDate,
                                 const QString& aEndDate);
    // One talk record.
    OleVariant GetDataByAutoID(int aAutoID);
    // The talks of a quoted shop list in a period.
    OleVariant GetDataByShopID(const QString& aShopID, const QString& aStartDate,
                               const QString& aEndDate);
    // The open talks due within aDay days.
    OleVariant GetDataByAwoke(const QString& aShopID, int aDay);
    // The same for the reminder counter; only the rows are counted.
    OleVariant GetAwokeDataByAwoke(const QString& aShopID, int aDay);
    // Deletes one record; true = deleted.
    bool DelDataByAutoID(int aAutoID);
    // Not supported: no caller.
    bool DelDataByDate(const QString& aStartDate, const QString& aEndDate);
    // The change set of one record.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The talk templates.
    OleVariant GetTemplateDetailData();
    // The change set of talk templates.
    void TemplateDataSave(const OleVariant& aTemplateDetailDelta, int& oErrorCount,
                          QString& oMessage);
};
