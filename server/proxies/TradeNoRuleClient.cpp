/*
 * Forwards two order queries to the server through call, with TTradeNoRule supplying both the
 * class name and the method descriptors; date texts and card ids pass unchecked.
 */
#include "TradeNoRuleClient.h"

#include "methods/TradeNoRuleMethods.h"

QString TTradeNoRuleClient::ServerClassName() const
{
    return TTradeNoRule::Class.toString();
}

OleVariant TTradeNoRuleClient::GetTradeNoData(const QString& aStartDate, const QString& aEndDate)
{
    return call(TTradeNoRule::GetTradeNoData, aStartDate, aEndDate);
}

OleVariant TTradeNoRuleClient::GetTradeNoDataByCardId(const QString& aCardId)
{
    return call(TTradeNoRule::GetTradeNoDataByCardId, aCardId);
}
