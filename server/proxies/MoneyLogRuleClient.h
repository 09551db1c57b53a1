#pragma once

#include "Currency.h"
#include "DSProxyClient.h"

// The member balance log.
class TMoneyLogRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The log rows of one member in a period.
    OleVariant GetLogByDateTimeWithMemberID(TDateTime aStartTime, TDateTime aEndTime,
                                            const QString& aID);
    // The opening rows of imported members.
    void SaveData(const OleVariant& aMoneyLogDelta, int& oErrorCount, QString& oMessage);
    // Deletes a member's log (not supported: no caller).
    bool DeleteDataByClientID(const QString& aClientID, QString& oMessage);
    // True when the log holds the unconfirmed stored-value deduction of that pay id, member and
    // amount.
    bool CheckMoneyLogByPayIDAndClientID(const QString& pvPayID, const QString& pvClientID,
                                         Currency pvMoney);
};
