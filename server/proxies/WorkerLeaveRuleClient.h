#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerLeaveRule that the station calls: worker leave.
class TWorkerLeaveRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The open leave of the shop that ends within aDay days.
    OleVariant GetAwokeLeaveAwokeByDay(int aDay, const QString& aShopID);
    // Whether the worker (archive id) is on leave or has not reported back from one.
    bool GetIsWorkerInLeave(const QString& aWorkerID);
    // The shop's leave records in force during the span ("yyyy-MM-dd hh:nn:ss" texts).
    OleVariant GetBetweenDate(const QString& aStartDate, const QString& aEndDate,
                              const QString& aShopID);
    // Marks a leave record as begun by the automatic leave; false when it was already.
    bool UpdateIsStop(int aAutoID);
    // Stamps the end of a leave now (automatic end); false when it was ended already.
    bool UpdateEedLeaveTime(int aAutoID);
    // The worker's (archive id) leave records that nobody has ended yet, of the shop (empty:
    // any shop), in the order they were taken.
    OleVariant GetUnLeaveByWorkerId(const QString& aWorkerId, const QString& aShopId);
};
