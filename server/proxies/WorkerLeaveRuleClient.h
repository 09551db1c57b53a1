#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerLeaveRule that the station calls: workers' leave.
class TWorkerLeaveRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The shop's leave records in force during the span.
    OleVariant GetBetweenDate(const QString& aStartDate, const QString& aEndDate,
                              const QString& aShopID);
    // One leave record; -1: no row, the table's fields.
    OleVariant GetByAutoID(int aAutoID);
    // A worker's leave that meets the span.
    OleVariant GetByWorkerIDAndDate(const QString& aWorkerID, const QString& StartDate,
                                    const QString& EndDate);
    // All leave of a worker.
    OleVariant GetByWorkerID(const QString& aWorkerID);
    // Deletes one leave record; false, with the reason, when it is gone already.
    bool DeleteByAutoID(int aAutoID, QString& oMessage);
    // Saves leave records; one that overlaps the worker's other leave is refused.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // No window calls it; the server answers "not supported".
    OleVariant GetNotEndLeave(const QString& aDateTime, const QString& aShopID);
    // No window calls it; the server answers "not supported".
    bool AutoLeave(const QString& aShopID);
    // Whether the worker has leave overlapping the span.
    bool CheckIsCorssed(const QString& aStartDate, const QString& aEndDate,
                        const QString& aWorkerID);
    // Marks a leave record as begun by the automatic leave; false when it was already.
    bool UpdateIsStop(int aAutoID);
    // Stamps the end of a leave now (automatic end); false when it was ended already.
    bool UpdateEedLeaveTime(int aAutoID);
    // The worker's (archive id) leave records that nobody has ended yet, of the shop (empty:
    // any shop), in the order they were taken.
    OleVariant GetUnLeaveByWorkerId(const QString& aWorkerId, const QString& aShopId);
    // The open leave of the shop that ends within aDay days.
    OleVariant GetLeaveAwokeByDay(int aDay, const QString& aShopID);
    // The open leave of the shop that ends within aDay days.
    OleVariant GetAwokeLeaveAwokeByDay(int aDay, const QString& aShopID);
    // Whether the worker (archive id) is on leave or has not reported back from one.
    bool GetIsWorkerInLeave(const QString& aWorkerID);
    // Whether the worker has leave not yet ended.
    bool CheckWorkerDontLeave(const QString& aWorkerId, const QString& aShopId);
    // Ends an open leave ("销假") at aEndLeaveTime with the day count aDayCount; false, with
    // the reason, when another station ended it first.
    bool EndLeave(int aAutoID, const QString& aEndLeaveTime, const QString& aDayCount,
                  QString& oMessage);
};
