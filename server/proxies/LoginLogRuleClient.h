#pragma once

#include "DSProxyClient.h"

// The login journal on the server.
class TLoginLogRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Appends the journal rows of the delta; 0 in oErrorCount when all were written.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The journal of the period for the shops of a shop list.
    OleVariant GetAllByTime(const QString& aStartDateTime, const QString& aEndDateTime,
                            const QString& aShopID);
};
