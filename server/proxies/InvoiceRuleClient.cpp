/*
 * Forwards invoice reads, saves and state changes to the server class TInvoiceRule, one inherited
 * call per data method. The period bounds and IDs go on as the strings received, with no check
 * here.
 */
#include "InvoiceRuleClient.h"

#include "methods/InvoiceRuleMethods.h"

QString TInvoiceRuleClient::ServerClassName() const
{
    return TInvoiceRule::Class.toString();
}

OleVariant TInvoiceRuleClient::GetByID(const QString& aID)
{
    return call(TInvoiceRule::GetByID, aID);
}

OleVariant TInvoiceRuleClient::GetByInvoiceId(const QString& aInvoiceId)
{
    return call(TInvoiceRule::GetByInvoiceId, aInvoiceId);
}

OleVariant TInvoiceRuleClient::GetVByBetweenDateTime(const QString& aStartDateTime,
                                                     const QString& aEndDateTime,
                                                     const QString& aShopID)
{
    return call(TInvoiceRule::GetVByBetweenDateTime, aStartDateTime, aEndDateTime, aShopID);
}

void TInvoiceRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TInvoiceRule::Save, aDelta, oErrorCount, oMessage);
}

bool TInvoiceRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TInvoiceRule::DeleteByID, aID, oMessage);
}

bool TInvoiceRuleClient::ObsoleteByID(const QString& aID, QString& oMessage)
{
    return call(TInvoiceRule::ObsoleteByID, aID, oMessage);
}

// Position decides which kind of document an ID belongs to: checkout, receive, then recharge. A
// recharge ID must therefore go in the third place, because in the first it would be sent as a
// checkout ID.
OleVariant TInvoiceRuleClient::GetByBussinessID(const QString& aCheckOutID,
                                                const QString& aReceiveID,
                                                const QString& aSupplementID)
{
    return call(TInvoiceRule::GetByBussinessID, aCheckOutID, aReceiveID, aSupplementID);
}
