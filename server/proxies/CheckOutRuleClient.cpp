#include "CheckOutRuleClient.h"

#include "methods/CheckOutRuleMethods.h"

OleVariant TCheckOutRuleClient::GetByID(const QString& aID)
{
    return call(TCheckOutRule::GetByID, aID);
}

TDateTime TCheckOutRuleClient::GetLastCheckOutDateTime(const QString& aShopID)
{
    return call(TCheckOutRule::GetLastCheckOutDateTime, aShopID);
}

OleVariant TCheckOutRuleClient::GetLocalById(const QString& aID)
{
    return call(TCheckOutRule::GetLocalById, aID);
}

OleVariant TCheckOutRuleClient::GetLocalCheckoutPaymentByCheckoutId(const QString& aCheckoutID)
{
    return call(TCheckOutRule::GetLocalCheckoutPaymentByCheckoutId, aCheckoutID);
}

int TCheckOutRuleClient::GetCheckoutSHandbrandCount(const QString& aStartDate,
                                                    const QString& aEndDate, const QString& aShopID)
{
    return call(TCheckOutRule::GetCheckoutSHandbrandCount, aStartDate, aEndDate, aShopID);
}

OleVariant TCheckOutRuleClient::GetCheckoutHandBrands(const QString& aStartTime,
                                                      const QString& aShopID)
{
    return call(TCheckOutRule::GetCheckoutHandBrands, aStartTime, aShopID);
}

QString TCheckOutRuleClient::ServerClassName() const
{
    return TCheckOutRule::Class.toString();
}
