#pragma once

#include "DSProxyClient.h"

// Card upgrade plans and their log.
class TPromotePlanRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The shop's plans.
    OleVariant GetDataByShopID(const QString& aShopID);
    // Not supported: no caller.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
    // Not supported: no caller.
    OleVariant GetPromoteLogDataByShopID(const QString& aShopID, const QString& aStartDate,
                                         const QString& aEndDate);
    // Not supported: no caller.
    void SavePromoteLog(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
    // The shop's members due for an upgrade.
    OleVariant GetPromoteClientData(const QString& aShopID);
    // One member's upgrade: its log row and the member's change, stored together.
    void SavePromoteLogAndClient(const OleVariant& aPromoteLogDelta, const OleVariant& aClientDelta,
                                 int& oErrorCount, QString& oErrorMsg);
    // The upgrade log of a quoted shop list and a period.
    OleVariant GetPromoteClientLogData(const QString& aShopID, const QString& aStartDate,
                                       const QString& aEndDate);
};
