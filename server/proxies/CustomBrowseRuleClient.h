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
};
