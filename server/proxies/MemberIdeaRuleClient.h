#pragma once

#include "DSProxyClient.h"

// The methods of the server class TMemberIdeaRule that the station calls: member complaints
// and their SMS.
class TMemberIdeaRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The shop's complaints whose SMS are still to be sent.
    OleVariant GetSendMsgData(const QString& aShopId);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetAwokeByBetweenDate(const QString& aStartDate, const QString& aEndDate,
                                     const QString& aShopID);

    OleVariant GetByAutoID(int aAutoID);
    OleVariant GetByBetweenDate(const QString& aStartDate, const QString& aEndDate,
                                const QString& aShopID);
    bool DeleteByAutoID(int aAutoID, const OleVariant& aDelta, QString& oMessage);
    OleVariant GetDefineIdea();
    OleVariant GetByClientId(const QString& aClientId);
    bool Delete(int aAutoID, QString& oMessage);
};
