/*
 * Declares a proxy that adds no data to TDSAdminClient: it takes over the base constructors, gives
 * its server class through ServerClassName, returns query results as OleVariant and reports a save
 * through two reference parameters.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TCheckDeductRule that the station calls.
class TCheckDeductRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetAll(const QString& aStartTime, const QString& aEndTime, const QString& aWorkerId,
                      const QString& aShopID);
    OleVariant GetAllForCount(const QString& aStartTime, const QString& aEndTime,
                              const QString& aShopID);
    OleVariant GetLastCheckDate(const QString& aStartTime, const QString& aEndTime,
                                const QString& aShopID);
};
