#pragma once

#include "DSProxyClient.h"

// The methods of the server class TDayReportRule: the day report (no window builds it) and
// the shops' choice of report fields.
class TDayReportRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    bool GetDayReportIsRun();
    bool SetDayReportIsRun(bool aIsStart);
    bool MakeDayReport(const QString& aStartDate, const QString& aEndDate, const QString& aShopID,
                       const QString& aUserID);
    OleVariant GetDayReport(const QString& ParameterJsonStr);
    bool GetIsStatisticsByDay(const QString& aShopID, const QString& aDate);
    bool MoveDataToActiveTable(const QString& aShopID, const QString& aUserID,
                               const QString& aStartDate, const QString& aEndDate);
    OleVariant GetDayReportLog(const QString& ParameterJsonStr);
    OleVariant GetDayReportCountByMonth(const QString& aMonth, const QString& aShopID);
    OleVariant GetDayReportStructure(const QString& aShopID, const QString& aTableName);
    void SaveDayReportStructure(const OleVariant& aDetail, int& oErrorCount, QString& oErrorMsg);
};
