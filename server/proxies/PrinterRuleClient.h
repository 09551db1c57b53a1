#pragma once

#include "DSProxyClient.h"

// The methods of the server class TPrinterRule that the station calls.
class TPrinterRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(const QString& aShopId);
    OleVariant GetAllPrinterSetUp(const QString& aShopId);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void SavePrinterSetUp(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
