/*
 * Reads and changes a shop's worker queue parameters on the server. Parameters can be saved as a
 * delta with Save, set one at a time with UpdateValueByID, or copied from shop to shop. Nothing is
 * cached here, so a value read earlier isn't refreshed by a later change.
 */
#include "WorkerQueueParameterRuleClient.h"

#include "methods/WorkerQueueParameterRuleMethods.h"

OleVariant TWorkerQueueParameterRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TWorkerQueueParameterRule::GetByShopID, aShopID);
}

void TWorkerQueueParameterRuleClient::Save(const OleVariant& aDelta, int& oErrorCount,
                                           QString& oMessage)
{
    call(TWorkerQueueParameterRule::Save, aDelta, oErrorCount, oMessage);
}

// Neither a result nor an o parameter comes back, so the caller is told nothing beyond the call
// having returned.
void TWorkerQueueParameterRuleClient::InitWorkerQueueByShopID(const QString& aShopID)
{
    call(TWorkerQueueParameterRule::InitWorkerQueueByShopID, aShopID);
}

OleVariant TWorkerQueueParameterRuleClient::GetType()
{
    return call(TWorkerQueueParameterRule::GetType);
}

// The shop comes last, after the id and the value. All three are texts, so their order is the
// caller's to get right.
bool TWorkerQueueParameterRuleClient::UpdateValueByID(const QString& aID, const QString& aValue,
                                                      const QString& aShopID)
{
    return call(TWorkerQueueParameterRule::UpdateValueByID, aID, aValue, aShopID);
}

QString TWorkerQueueParameterRuleClient::GetLastSynDateTime(const QString& aShopID)
{
    return call(TWorkerQueueParameterRule::GetLastSynDateTime, aShopID);
}

QString TWorkerQueueParameterRuleClient::GetRebootValue(const QString& aShopID)
{
    return call(TWorkerQueueParameterRule::GetRebootValue, aShopID);
}

// Takes no value to store, only the shop, and hands back a text as GetRebootValue does.
QString TWorkerQueueParameterRuleClient::SaveRebootValue(const QString& aShopID)
{
    return call(TWorkerQueueParameterRule::SaveRebootValue, aShopID);
}

// The source shop comes first and the target second; swapped, the copy is asked for in the other
// direction.
bool TWorkerQueueParameterRuleClient::CopyParameterBetweenShops(const QString& pvFromShop,
                                                                const QString& pvToShop,
                                                                QString& oMessage)
{
    return call(TWorkerQueueParameterRule::CopyParameterBetweenShops, pvFromShop, pvToShop,
                oMessage);
}

QString TWorkerQueueParameterRuleClient::ServerClassName() const
{
    return TWorkerQueueParameterRule::Class.toString();
}
