#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSystemParametersRule that the station calls.
class TSystemParametersRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(bool aIsReGet);
    // The value of one parameter; no window calls it.
    QString GetOne(const QString& aKey);
    // The parameter categories (F_TYPE), each once.
    OleVariant GetType();
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
