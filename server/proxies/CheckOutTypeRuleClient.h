#pragma once

#include "DSProxyClient.h"

// The payment kinds a bill or a recharge may be paid with.
class TCheckOutTypeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Every checkout type.
    OleVariant GetAll();
    // The editor's change set.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The types offered for recharges.
    OleVariant GetSupplentCheckoutType();
    // The types offered at checkout.
    OleVariant GetCheckoutCheckoutType();
};
