#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSupplierRule that the station calls.
class TSupplierRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;
    OleVariant GetVAllByShopID(const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool DeleteByID(int aAutoID, QString& oMessage);
    OleVariant GetByAutoID(int aAutoID);
};
