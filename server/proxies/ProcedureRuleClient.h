#pragma once

#include "DSProxyClient.h"

// Changing the key value of one record, with the journal rows of the change.
class TProcedureRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    void GetProcedure(const QString& aTableName, const QString& aPrimaryName,
                      const QString& aOldkey, const QString& aNewKey);
    bool UpdateIDByTable(const OleVariant& aDataUpLoadDelta, const QString& aTableName,
                         const QString& aPrimaryName, const QString& aOldkey,
                         const QString& aNewKey, int isUpdate, QString& oMessage);
};
