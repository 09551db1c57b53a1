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
    // A journal row of the given kind and remark; no window calls it (the server writes who
    // logged in itself) and the server answers that it is not supported.
    void SaveLoginLog(const QString& aID, const QString& aType, const QString& aRemarkStr);
};
