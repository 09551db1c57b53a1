#include "ScheduleRuleClient.h"

#include "methods/ScheduleRuleMethods.h"

QString TScheduleRuleClient::ServerClassName() const
{
    return TScheduleRule::Class.toString();
}

OleVariant TScheduleRuleClient::GetAll(const QString& aShopId)
{
    return call(TScheduleRule::GetAll, aShopId);
}

OleVariant TScheduleRuleClient::GetByID(const QString& aID)
{
    return call(TScheduleRule::GetByID, aID);
}

void TScheduleRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TScheduleRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TScheduleRuleClient::GetByShopId(const QString& aShopId)
{
    return call(TScheduleRule::GetByShopId, aShopId);
}

bool TScheduleRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TScheduleRule::DeleteByID, aID, oMessage);
}

QString TScheduleRuleClient::GetWorkerScheduleIDByWorkerID(const QString& aWorkerID)
{
    return call(TScheduleRule::GetWorkerScheduleIDByWorkerID, aWorkerID);
}

OleVariant TScheduleRuleClient::GetAllTime(const QString& aShopId)
{
    return call(TScheduleRule::GetAllTime, aShopId);
}

void TScheduleRuleClient::SaveTime(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TScheduleRule::SaveTime, aDelta, oErrorCount, oMessage);
}
