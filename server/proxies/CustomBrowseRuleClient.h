#pragma once

#include "DSProxyClient.h"

// Runs a stored custom query.
class TCustomBrowseRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // aSelectSql must be a stored query's text as it stands; the dates are bound when
    // aIsFilterDate.
    OleVariant GetData(const QString& aStartDate, const QString& aEndDate,
                       const QString& aSelectSql, bool aIsFilterDate);
    // Stores the list's rows (a delta, or the whole list as plain rows); 0 errors is success.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
