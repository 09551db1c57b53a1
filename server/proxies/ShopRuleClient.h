#pragma once

#include "DSProxyClient.h"

// The methods of the server class TShopRule that the station calls.
class TShopRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopID(const QString& aShopID);
    OleVariant GetAll(bool aIsReGet);
    // The shop window's changes.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
