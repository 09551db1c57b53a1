#pragma once

#include "DSProxyClient.h"

// The kinds of income and expense entries.
class TAccountTypeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Every type (F_ID, F_NAME, F_TYPE "收入" or "支出", F_REMARK).
    OleVariant GetAll();
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // No window calls it.
    OleVariant GetByID(const QString& aID);
};
