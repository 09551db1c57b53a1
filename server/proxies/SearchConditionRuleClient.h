#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSearchConditionRule that the station calls.
class TSearchConditionRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(bool aIsReGet);
    OleVariant GetBase(const QString& aField, const QString& aTable);
    // No window calls these two.
    OleVariant GetByTable(const QString& aTable);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
