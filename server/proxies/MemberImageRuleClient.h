#pragma once

#include "DSProxyClient.h"

// The methods of the server class TMemberImageRule that the station calls: members' photos.
class TMemberImageRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByMemberID(const QString& aMemberID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
