#pragma once

#include "DSProxyClient.h"

// The methods of the server class TBatchMemberSupplementRule that the station calls: member cards
// made in a batch with a first recharge.
class TBatchMemberSupplementRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetClient();
    OleVariant GetMemberByTime();
    OleVariant GetSupplement();
    OleVariant GetSupplementByTime();
    void Save(const OleVariant& aClientDelta, const OleVariant& aSupplementDelta,
              const OleVariant& aSupplementByTimeDelta, const OleVariant& aMemberByTimeDelta,
              int& oErrorCount, QString& oMessage);
    void SaveByAllDelta(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
};
