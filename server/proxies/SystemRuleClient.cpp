#include "SystemRuleClient.h"

#include "methods/SystemRuleMethods.h"

QString TSystemRuleClient::SynchDateTime()
{
    return call(TSystemRule::SynchDateTime);
}

TDateTime TSystemRuleClient::GetServerDateTime()
{
    return call(TSystemRule::GetServerDateTime);
}

bool TSystemRuleClient::CheckSystemData()
{
    return call(TSystemRule::CheckSystemData);
}

QString TSystemRuleClient::GetCurMonth()
{
    return call(TSystemRule::GetCurMonth);
}

QString TSystemRuleClient::GetCurMonthByShopId(const QString& aShopId)
{
    return call(TSystemRule::GetCurMonthByShopId, aShopId);
}

void TSystemRuleClient::GetCompanymData(QString& oCompany, QString& oPhone, QString& oQQ,
                                        QString& oWebSite)
{
    call(TSystemRule::GetCompanymData, oCompany, oPhone, oQQ, oWebSite);
}

OleVariant TSystemRuleClient::GetMiddleWareList(bool IsUseConn)
{
    return call(TSystemRule::GetMiddleWareList, IsUseConn);
}

bool TSystemRuleClient::UpdateMiddleWare(const QString& aId, const QString& aCurVersion)
{
    return call(TSystemRule::UpdateMiddleWare, aId, aCurVersion);
}

void TSystemRuleClient::SaveMiddleWare(const OleVariant& aDelta, int& oErrorCount,
                                       QString& oMessage)
{
    call(TSystemRule::SaveMiddleWare, aDelta, oErrorCount, oMessage);
}

void TSystemRuleClient::UpdateVersion(const QString& aVersion)
{
    call(TSystemRule::UpdateVersion, aVersion);
}

int TSystemRuleClient::GetIsMoneySaveCard()
{
    return call(TSystemRule::GetIsMoneySaveCard);
}

int TSystemRuleClient::ExecSQL(const QString& SQL)
{
    return call(TSystemRule::ExecSQL, SQL);
}

int TSystemRuleClient::ExecSQLByVOD(const QString& SQL, const QString& ExpenseCardSQL,
                                    const QString& HandBrandSQL)
{
    return call(TSystemRule::ExecSQLByVOD, SQL, ExpenseCardSQL, HandBrandSQL);
}

bool TSystemRuleClient::UpdateEverySignelDay(const QString& aShopId, bool aIsLogined)
{
    return call(TSystemRule::UpdateEverySignelDay, aShopId, aIsLogined);
}

OleVariant TSystemRuleClient::GetDataByTableName(const QString& aTableName)
{
    return call(TSystemRule::GetDataByTableName, aTableName);
}

OleVariant TSystemRuleClient::GetPhoneList(const QString& aShopID)
{
    return call(TSystemRule::GetPhoneList, aShopID);
}

void TSystemRuleClient::SavePhoneList(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TSystemRule::SavePhoneList, aDelta, oErrorCount, oMessage);
}

bool TSystemRuleClient::GetIsLocalHost()
{
    return call(TSystemRule::GetIsLocalHost);
}

bool TSystemRuleClient::GetIsDataSnapServerAlive()
{
    return call(TSystemRule::GetIsDataSnapServerAlive);
}

bool TSystemRuleClient::GetIsDataSnapServerAliveByMiddleWare()
{
    return call(TSystemRule::GetIsDataSnapServerAliveByMiddleWare);
}

bool TSystemRuleClient::GetIsNeedUpdateSoftwareByLocalDataBaseVersion(
    const QString& aSoftwareVersion)
{
    return call(TSystemRule::GetIsNeedUpdateSoftwareByLocalDataBaseVersion, aSoftwareVersion);
}

QString TSystemRuleClient::GetDBServerType()
{
    return call(TSystemRule::GetDBServerType);
}

QString TSystemRuleClient::GetServeVersion()
{
    return call(TSystemRule::GetServeVersion);
}

bool TSystemRuleClient::CheckConnectToMiddleWare()
{
    return call(TSystemRule::CheckConnectToMiddleWare);
}

OleVariant TSystemRuleClient::GetTableStructure(const QString& ATableName)
{
    return call(TSystemRule::GetTableStructure, ATableName);
}

void TSystemRuleClient::GetAutoUpdate(QString& oVersion, QString& oUpdatePath, QString& oUpdateMode)
{
    call(TSystemRule::GetAutoUpdate, oVersion, oUpdatePath, oUpdateMode);
}

OleVariant TSystemRuleClient::GetAll(bool aIsReGet)
{
    return call(TSystemRule::GetAll, aIsReGet);
}

bool TSystemRuleClient::GetUpdateSaveDB()
{
    return call(TSystemRule::GetUpdateSaveDB);
}

bool TSystemRuleClient::BackUpDataBase(const QString& pvBackDir)
{
    return call(TSystemRule::BackUpDataBase, pvBackDir);
}

bool TSystemRuleClient::BackUpDiffDataBase(const QString& pvBackDir)
{
    return call(TSystemRule::BackUpDiffDataBase, pvBackDir);
}

OleVariant TSystemRuleClient::GetCrmTenantBySever()
{
    return call(TSystemRule::GetCrmTenantBySever);
}

int TSystemRuleClient::CheckUpdate(const QString& updateVer, const QString& kind,
                                   QString& oUpdateUrl)
{
    return call(TSystemRule::CheckUpdate, updateVer, kind, oUpdateUrl);
}

OleVariant TSystemRuleClient::GetClientTerminalByTenantId(const QString& aTenantId)
{
    return call(TSystemRule::GetClientTerminalByTenantId, aTenantId);
}

bool TSystemRuleClient::GetFlagBool(const QString& pvFlag)
{
    return call(TSystemRule::GetFlagBool, pvFlag);
}

QString TSystemRuleClient::GetFlagString(const QString& pvFlag)
{
    return call(TSystemRule::GetFlagString, pvFlag);
}

int TSystemRuleClient::GetFlagInt(const QString& pvFlag)
{
    return call(TSystemRule::GetFlagInt, pvFlag);
}

QString TSystemRuleClient::GetShopIDFromComputerList(const QString& aSerialNumber)
{
    return call(TSystemRule::GetShopIDFromComputerList, aSerialNumber);
}

bool TSystemRuleClient::GetRemoteConnectionState()
{
    return call(TSystemRule::GetRemoteConnectionState);
}

QString TSystemRuleClient::ServerClassName() const
{
    return TSystemRule::Class.toString();
}
