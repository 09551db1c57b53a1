#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSmartMessageRule that the station calls: messages to the
// technicians' boxes.
class TSmartMessageRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Stores the delta of cdsSmartMessage; oErrorCount 0 = saved.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
