#include "WorkerRuleClient.h"

#include "methods/WorkerRuleMethods.h"

OleVariant TWorkerRuleClient::GetAllNatural(bool aIsReGet)
{
    return call(TWorkerRule::GetAllNatural, aIsReGet);
}

OleVariant TWorkerRuleClient::GetVNaturalByShopID(const QString& aShopID)
{
    return call(TWorkerRule::GetVNaturalByShopID, aShopID);
}

OleVariant TWorkerRuleClient::GetNaturalByShopID(const QString& aShopID)
{
    return call(TWorkerRule::GetNaturalByShopID, aShopID);
}

OleVariant TWorkerRuleClient::GetWorkerList(bool aIsReGet)
{
    return call(TWorkerRule::GetWorkerList, aIsReGet);
}

OleVariant TWorkerRuleClient::GetVAllNatural(bool aIsReGet)
{
    return call(TWorkerRule::GetVAllNatural, aIsReGet);
}

OleVariant TWorkerRuleClient::GetStartWorkingDataByShop(const QString& aShopID)
{
    return call(TWorkerRule::GetStartWorkingDataByShop, aShopID);
}

QString TWorkerRuleClient::ServerClassName() const
{
    return TWorkerRule::Class.toString();
}

OleVariant TWorkerRuleClient::GetAwokeWorkerCommemoratebyDate(const QString& aStartDate,
                                                              const QString& aEndDate,
                                                              const QString& aShopID)
{
    return call(TWorkerRule::GetAwokeWorkerCommemoratebyDate, aStartDate, aEndDate, aShopID);
}

int TWorkerRuleClient::GetWorkerYearCountByShopId(const QString& aID)
{
    return call(TWorkerRule::GetWorkerYearCountByShopId, aID);
}

int TWorkerRuleClient::GetVBirthDayAwokeCount(const QString& aStartMmDd, const QString& aEndMmDd,
                                              const QString& aLunaryStartMmDd,
                                              const QString& aLunaryEndMmDd, const QString& aShopID)
{
    return call(TWorkerRule::GetVBirthDayAwokeCount, aStartMmDd, aEndMmDd, aLunaryStartMmDd,
                aLunaryEndMmDd, aShopID);
}

OleVariant TWorkerRuleClient::GetNormalByShopID(const QString& aShopID)
{
    return call(TWorkerRule::GetNormalByShopID, aShopID);
}

OleVariant TWorkerRuleClient::GetVNaturalHaveFlagByShopID(const QString& aShopID)
{
    return call(TWorkerRule::GetVNaturalHaveFlagByShopID, aShopID);
}

OleVariant TWorkerRuleClient::GetWorkerQueueDetial(const QString& aStartDate,
                                                   const QString& aEndDate,
                                                   const QString& aStartTime,
                                                   const QString& aEndTime, const QString& aShopId,
                                                   const QString& aWorkerId)
{
    return call(TWorkerRule::GetWorkerQueueDetial, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopId, aWorkerId);
}
