/*
 * Passes the surcharge change set and the per-shop read on to TServiceFeeRule, and hands the
 * results back without looking at them.
 */
#include "ServiceFeeRuleClient.h"

#include "methods/ServiceFeeRuleMethods.h"

QString TServiceFeeRuleClient::ServerClassName() const
{
    return TServiceFeeRule::Class.toString();
}

void TServiceFeeRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TServiceFeeRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TServiceFeeRuleClient::GetAll(const QString& aShopId)
{
    return call(TServiceFeeRule::GetAll, aShopId);
}
