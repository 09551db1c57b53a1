#pragma once

#include "DSProxyClient.h"

// The stored documents of the file cabinet (table T_FILE).
class TFileRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetFileDataByDate(const QString& aStart, const QString& aEnd, const QString& aShopID,
                                 const QString& aUserID);
    OleVariant GetFileDataByAutoID(int aAutoID);
};
