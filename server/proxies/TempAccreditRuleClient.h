#pragma once

#include "DSProxyClient.h"

// The journal of one-time authorisations on the server.
class TTempAccreditRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    bool DelDataByDate(const QString& aStartDate, const QString& aEndDate, const QString& aShopID);
    OleVariant GetDataByBetweenDate(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aShopID);
    // Records the authorisation rows of the delta; 0 in oErrorCount when all were written.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
