#pragma once

#include "DSProxyClient.h"

// The methods of the server class TTeabillRule that the station calls.
class TTeabillRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetTeabillDetail(const QString& aStart, const QString& aEnd, const QString& aShopID,
                                const QString& aWorkerID);
    OleVariant GetTeabillEfficiency(const QString& aStart, const QString& aEnd,
                                    const QString& aShopID, const QString& aWorkerID);
};
