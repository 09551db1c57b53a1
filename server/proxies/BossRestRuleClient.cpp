#include "BossRestRuleClient.h"

#include "methods/BossRestRuleMethods.h"

QString TBossRestRuleClient::ServerClassName() const
{
    return TBossRestRule::Class.toString();
}

QString TBossRestRuleClient::EchoString(const QString& Value)
{
    return call(TBossRestRule::EchoString, Value);
}

OleVariant TBossRestRuleClient::GetRoom(const QString& aShopId,
                                        const QString& aMinisterCostHeadShipIds)
{
    return call(TBossRestRule::GetRoom, aShopId, aMinisterCostHeadShipIds);
}

OleVariant TBossRestRuleClient::GetHandBrand(const QString& aShopId)
{
    return call(TBossRestRule::GetHandBrand, aShopId);
}

OleVariant TBossRestRuleClient::GetShopList()
{
    return call(TBossRestRule::GetShopList);
}

OleVariant TBossRestRuleClient::GetWorkerState(const QString& aShopId, bool pvShowWithHeadShip)
{
    return call(TBossRestRule::GetWorkerState, aShopId, pvShowWithHeadShip);
}

bool TBossRestRuleClient::DeleteAndroidMonitorConfiByID(const QString& aID, QString& oMessage)
{
    return call(TBossRestRule::DeleteAndroidMonitorConfiByID, aID, oMessage);
}

OleVariant TBossRestRuleClient::GetAndroidMonitorConfig(const QString& aShopId)
{
    return call(TBossRestRule::GetAndroidMonitorConfig, aShopId);
}

OleVariant TBossRestRuleClient::GetAndroidMonitorConfigById(const QString& aId)
{
    return call(TBossRestRule::GetAndroidMonitorConfigById, aId);
}

OleVariant TBossRestRuleClient::SaveAndroidMonitorConfig(const OleVariant& aDelta, int& oErrorCount,
                                                         QString& oMessage)
{
    return call(TBossRestRule::SaveAndroidMonitorConfig, aDelta, oErrorCount, oMessage);
}

OleVariant TBossRestRuleClient::SaveAndroidMonitorConfigLocal(const OleVariant& aDelta,
                                                              int& oErrorCount, QString& oMessage)
{
    return call(TBossRestRule::SaveAndroidMonitorConfigLocal, aDelta, oErrorCount, oMessage);
}

void TBossRestRuleClient::DownLoadAndroidMonitorConfig(const QString& aShopId, int& oErrorCount,
                                                       QString& oMessage)
{
    call(TBossRestRule::DownLoadAndroidMonitorConfig, aShopId, oErrorCount, oMessage);
}

void TBossRestRuleClient::UploadAndroidMonitorConfig(const QString& aShopId, int& oErrorCount,
                                                     QString& oMessage)
{
    call(TBossRestRule::UploadAndroidMonitorConfig, aShopId, oErrorCount, oMessage);
}
