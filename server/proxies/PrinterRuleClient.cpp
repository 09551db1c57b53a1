#include "PrinterRuleClient.h"

OleVariant TPrinterRuleClient::GetAll(const QString& aShopId)
{
    return call<OleVariant>(u"GetAll", in(aShopId));
}

OleVariant TPrinterRuleClient::GetAllPrinterSetUp(const QString& aShopId)
{
    return call<OleVariant>(u"GetAllPrinterSetUp", in(aShopId));
}
