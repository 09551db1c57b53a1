/*
 * Forwards pay-order queries and one save to the server. A method passes its descriptor from
 * TPayOrderRule and its arguments, in declared order, to the inherited call, and what comes back
 * is converted to the method's own return type. Nothing is remembered here between calls.
 */
#include "PayOrderRuleClient.h"

#include "methods/PayOrderRuleMethods.h"

QString TPayOrderRuleClient::ServerClassName() const
{
    return TPayOrderRule::Class.toString();
}

int TPayOrderRuleClient::CheckOrderState(const QString& APayOrderId)
{
    return call(TPayOrderRule::CheckOrderState, APayOrderId);
}

// aCheckTime goes out as a plain int without a range check on this side.
QString TPayOrderRuleClient::CheckHaveOrder(const QString& AOrderId, int aCheckTime)
{
    return call(TPayOrderRule::CheckHaveOrder, AOrderId, aCheckTime);
}

QString TPayOrderRuleClient::GetClientIDByPayOrderID(const QString& APayOrderId)
{
    return call(TPayOrderRule::GetClientIDByPayOrderID, APayOrderId);
}

QString TPayOrderRuleClient::GetClientIDByOrderId(const QString& AOrderId)
{
    return call(TPayOrderRule::GetClientIDByOrderId, AOrderId);
}

void TPayOrderRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TPayOrderRule::Save, aDelta, oErrorCount, oMessage);
}

// The dates come first and the shop list last, the reverse of GetClientDataByWeiXin; all are
// QStrings, so a swap would still compile.
OleVariant TPayOrderRuleClient::GetPayOrderDataByDate(const QString& aStart, const QString& aEnd,
                                                      const QString& aShopID)
{
    return call(TPayOrderRule::GetPayOrderDataByDate, aStart, aEnd, aShopID);
}

OleVariant TPayOrderRuleClient::GetPayOrderDataByPayOrderId(const QString& APayOrderId)
{
    return call(TPayOrderRule::GetPayOrderDataByPayOrderId, APayOrderId);
}

QString TPayOrderRuleClient::GetClientIDByWeiXin(const QString& ANonceStr)
{
    return call(TPayOrderRule::GetClientIDByWeiXin, ANonceStr);
}

OleVariant TPayOrderRuleClient::GetClientDataByWeiXin(const QString& AShopID, const QString& AStart,
                                                      const QString& AEnd)
{
    return call(TPayOrderRule::GetClientDataByWeiXin, AShopID, AStart, AEnd);
}
