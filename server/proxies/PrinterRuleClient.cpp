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
