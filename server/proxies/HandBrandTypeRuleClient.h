#pragma once

#include "DSProxyClient.h"

// The methods of the server class THandBrandTypeRule that the station calls.
class THandBrandTypeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopID(const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
