/*
 * Passes two queries, each for a period, a shop and a worker, to the server class TTeabillRule.
 * All four arguments are strings, so a swapped pair still compiles; keep the order start, end,
 * shop, worker.
 */
#include "TeabillRuleClient.h"

#include "methods/TeabillRuleMethods.h"

OleVariant TTeabillRuleClient::GetTeabillDetail(const QString& aStart, const QString& aEnd,
                                                const QString& aShopID, const QString& aWorkerID)
{
    return call(TTeabillRule::GetTeabillDetail, aStart, aEnd, aShopID, aWorkerID);
}

OleVariant TTeabillRuleClient::GetTeabillEfficiency(const QString& aStart, const QString& aEnd,
                                                    const QString& aShopID,
                                                    const QString& aWorkerID)
{
    return call(TTeabillRule::GetTeabillEfficiency, aStart, aEnd, aShopID, aWorkerID);
}

QString TTeabillRuleClient::ServerClassName() const
{
    return TTeabillRule::Class.toString();
}
