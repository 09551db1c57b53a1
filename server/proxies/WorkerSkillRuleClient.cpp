/*
 * Forwards each typed member to the inherited call template, handing it the matching descriptor
 * from TWorkerSkillRule and the arguments in declared order. The descriptor ties a wrapper to its
 * server method, so wrappers contain no logic, checks or caching.
 */
#include "WorkerSkillRuleClient.h"

#include "methods/WorkerSkillRuleMethods.h"

OleVariant TWorkerSkillRuleClient::GetQueueByGoodsID(const QString& aGoodsID,
                                                     const QString& aShopId)
{
    // The arguments follow the descriptor in the order of the declaration; both are QStrings, so a
    // swap here would still compile.
    return call(TWorkerSkillRule::GetQueueByGoodsID, aGoodsID, aShopId);
}

OleVariant TWorkerSkillRuleClient::GetGoodsByWorkerIDAndShopId(const QString& aWorkerID,
                                                               const QString& aShopId)
{
    return call(TWorkerSkillRule::GetGoodsByWorkerIDAndShopId, aWorkerID, aShopId);
}

OleVariant TWorkerSkillRuleClient::GetVWorkerQueueByShopID(const QString& aShopId)
{
    return call(TWorkerSkillRule::GetVWorkerQueueByShopID, aShopId);
}

OleVariant TWorkerSkillRuleClient::GetByUnGoodsIDAndShopId(const QString& unGoodsID,
                                                           const QString& aShopId)
{
    return call(TWorkerSkillRule::GetByUnGoodsIDAndShopId, unGoodsID, aShopId);
}

OleVariant TWorkerSkillRuleClient::GetunGoodsByWorkerIDAndShopId(const QString& aWorkerID,
                                                                 const QString& aShopId)
{
    return call(TWorkerSkillRule::GetunGoodsByWorkerIDAndShopId, aWorkerID, aShopId);
}

OleVariant TWorkerSkillRuleClient::GetByShopId(const QString& aShopId)
{
    return call(TWorkerSkillRule::GetByShopId, aShopId);
}

void TWorkerSkillRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // oErrorCount and oMessage go in as the caller's own variables, not copies, which is what lets
    // results come back through them.
    call(TWorkerSkillRule::Save, aDelta, oErrorCount, oMessage);
}

QString TWorkerSkillRuleClient::ServerClassName() const
{
    // The name is taken from the same class that supplies the method descriptors, so the two
    // cannot drift apart.
    return TWorkerSkillRule::Class.toString();
}
