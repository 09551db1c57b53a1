#pragma once

#include "DSProxyClient.h"

// Walk-away records and their statistics.
class TFlowAwayRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The records of a quoted shop list in a period.
    OleVariant GetAllDataByDate(const QString& aShopID, const QString& aStartDate,
                                const QString& aEndDate);
    // One record.
    OleVariant GetByID(const QString& aID);
    // The change set of records.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
    // Records and persons per day.
    OleVariant GetReportDataByDay(const QString& aShopID, const QString& aStartDate,
                                  const QString& aEndDate);
    // Records and persons per hour of the day.
    OleVariant GetReportDataByHour(const QString& aShopID, const QString& aStartDate,
                                   const QString& aEndDate);
};
