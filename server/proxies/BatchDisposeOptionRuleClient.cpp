/*
 * Forwards the reading and saving of rostering templates to call() with TBatchDisposeOptionRule
 * descriptors, keeping nothing between calls.
 */
#include "BatchDisposeOptionRuleClient.h"

#include "methods/BatchDisposeOptionRuleMethods.h"

QString TBatchDisposeOptionRuleClient::ServerClassName() const
{
    return TBatchDisposeOptionRule::Class.toString();
}

OleVariant TBatchDisposeOptionRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TBatchDisposeOptionRule::GetByShopID, aShopID);
}

// Check oErrorCount against zero, not for a positive value.
void TBatchDisposeOptionRuleClient::Save(const OleVariant& aDelta, int& oErrorCount,
                                         QString& oErrorMsg)
{
    call(TBatchDisposeOptionRule::Save, aDelta, oErrorCount, oErrorMsg);
}
