/*
 * Forwards the reads and saves of printers and of printer set-ups through the inherited call.
 */
#include "PrinterRuleClient.h"

#include "methods/PrinterRuleMethods.h"

OleVariant TPrinterRuleClient::GetAll(const QString& aShopId)
{
    return call(TPrinterRule::GetAll, aShopId);
}

OleVariant TPrinterRuleClient::GetAllPrinterSetUp(const QString& aShopId)
{
    return call(TPrinterRule::GetAllPrinterSetUp, aShopId);
}

QString TPrinterRuleClient::ServerClassName() const
{
    return TPrinterRule::Class.toString();
}

void TPrinterRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TPrinterRule::Save, aDelta, oErrorCount, oMessage);
}

// The signature matches that of Save, so a change set handed to the wrong one of the two would
// still compile; the descriptor alone separates them.
void TPrinterRuleClient::SavePrinterSetUp(const OleVariant& aDelta, int& oErrorCount,
                                          QString& oMessage)
{
    call(TPrinterRule::SavePrinterSetUp, aDelta, oErrorCount, oMessage);
}
