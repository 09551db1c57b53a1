#pragma once

#include "DSProxyClient.h"

// Invoices issued against a checkout, a receive or a recharge.
class TInvoiceRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // One invoice by its id (not supported: no caller).
    OleVariant GetByID(const QString& aID);
    // One invoice by its number (not supported: no caller).
    OleVariant GetByInvoiceId(const QString& aInvoiceId);
    // The shop's invoices made in a period.
    OleVariant GetVByBetweenDateTime(const QString& aStartDateTime, const QString& aEndDateTime,
                                     const QString& aShopID);
    // The invoice window's change set; null stores nothing.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // Not supported: no caller.
    bool DeleteByID(const QString& aID, QString& oMessage);
    // Not supported: no caller.
    bool ObsoleteByID(const QString& aID, QString& oMessage);
    // The invoices of a checkout, receive or recharge.
    OleVariant GetByBussinessID(const QString& aCheckOutID, const QString& aReceiveID,
                                const QString& aSupplementID);
};
