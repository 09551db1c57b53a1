#pragma once

#include "DSProxyClient.h"

// The methods of the server class TAttendanceRule that the station calls: attendance records
// (clocking on and off duty, going out and coming back).
class TAttendanceRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The attendance rows of the span ("yyyy-MM-dd hh:nn:ss" texts) of a worker (archive id;
    // empty: every worker), a shift and a shop (empty: any): the going-out and coming-back
    // rows when IsOut, the on- and off-duty rows otherwise.
    OleVariant GetByDateID(const QString& aStartDate, const QString& aEndDate,
                           const QString& aWorkerID, const QString& aScheduleID,
                           const QString& aShopID, bool IsOut);
    // How many on/off-duty rows and how many going-out/coming-back rows the worker has in the
    // span; an odd oOutCount means he is out now.
    void GetCountByWorkerId(const QString& aStartDate, const QString& aEndDate,
                            const QString& aWorkerID, const QString& aScheduleID,
                            const QString& aShopID, int& oAttendanceCount, int& oOutCount);
    // Applies an attendance delta; oErrorCount 0 when every row was stored.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The attendance rows of the span with the workers' numbers and names and the shifts'
    // names, times and kinds; aShopID a quoted id, aWorkerId a quoted list of archive numbers
    // (empty: every worker).
    OleVariant GetVByDateID(const QString& aStartDate, const QString& aEndDate,
                            const QString& aShopID, const QString& aWorkerId);
};
