#include "SystemRuleClient.h"

QString TSystemRuleClient::SynchDateTime()
{
    return call<QString>(u"SynchDateTime");
}

TDateTime TSystemRuleClient::GetServerDateTime()
{
    return call<TDateTime>(u"GetServerDateTime");
}

bool TSystemRuleClient::CheckSystemData()
{
    return call<bool>(u"CheckSystemData");
}

QString TSystemRuleClient::GetCurMonth()
{
    return call<QString>(u"GetCurMonth");
}

QString TSystemRuleClient::GetCurMonthByShopId(const QString& aShopId)
{
    return call<QString>(u"GetCurMonthByShopId", in(aShopId));
}

void TSystemRuleClient::GetCompanymData(QString& oCompany, QString& oPhone, QString& oQQ,
                                        QString& oWebSite)
{
    call(u"GetCompanymData", out(oCompany), out(oPhone), out(oQQ), out(oWebSite));
}

OleVariant TSystemRuleClient::GetMiddleWareList(bool IsUseConn)
{
    return call<OleVariant>(u"GetMiddleWareList", in(IsUseConn));
}

bool TSystemRuleClient::UpdateMiddleWare(const QString& aId, const QString& aCurVersion)
{
    return call<bool>(u"UpdateMiddleWare", in(aId), in(aCurVersion));
}

void TSystemRuleClient::SaveMiddleWare(const OleVariant& aDelta, int& oErrorCount,
                                       QString& oMessage)
{
    call(u"SaveMiddleWare", in(aDelta), out(oErrorCount), out(oMessage));
}

void TSystemRuleClient::UpdateVersion(const QString& aVersion)
{
    call(u"UpdateVersion", in(aVersion));
}

int TSystemRuleClient::GetIsMoneySaveCard()
{
    return call<int>(u"GetIsMoneySaveCard");
}

int TSystemRuleClient::ExecSQL(const QString& SQL)
{
    return call<int>(u"ExecSQL", in(SQL));
}

int TSystemRuleClient::ExecSQLByVOD(const QString& SQL, const QString& ExpenseCardSQL,
                                    const QString& HandBrandSQL)
{
    return call<int>(u"ExecSQLByVOD", in(SQL), in(ExpenseCardSQL), in(HandBrandSQL));
}

bool TSystemRuleClient::UpdateEverySignelDay(const QString& aShopId, bool aIsLogined)
{
    return call<bool>(u"UpdateEverySignelDay", in(aShopId), in(aIsLogined));
}

OleVariant TSystemRuleClient::GetDataByTableName(const QString& aTableName)
{
    return call<OleVariant>(u"GetDataByTableName", in(aTableName));
}

OleVariant TSystemRuleClient::GetPhoneList(const QString& aShopID)
{
    return call<OleVariant>(u"GetPhoneList", in(aShopID));
}

void TSystemRuleClient::SavePhoneList(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(u"SavePhoneList", in(aDelta), out(oErrorCount), out(oMessage));
}

bool TSystemRuleClient::GetIsLocalHost()
{
    return call<bool>(u"GetIsLocalHost");
}

bool TSystemRuleClient::GetIsDataSnapServerAlive()
{
    return call<bool>(u"GetIsDataSnapServerAlive");
}

bool TSystemRuleClient::GetIsDataSnapServerAliveByMiddleWare()
{
    return call<bool>(u"GetIsDataSnapServerAliveByMiddleWare");
}

bool TSystemRuleClient::GetIsNeedUpdateSoftwareByLocalDataBaseVersion(
    const QString& aSoftwareVersion)
{
    return call<bool>(u"GetIsNeedUpdateSoftwareByLocalDataBaseVersion", in(aSoftwareVersion));
}

QString TSystemRuleClient::GetDBServerType()
{
    return call<QString>(u"GetDBServerType");
}

QString TSystemRuleClient::GetServeVersion()
{
    return call<QString>(u"GetServeVersion");
}

bool TSystemRuleClient::CheckConnectToMiddleWare()
{
    return call<bool>(u"CheckConnectToMiddleWare");
}

OleVariant TSystemRuleClient::GetTableStructure(const QString& ATableName)
{
    return call<OleVariant>(u"GetTableStructure", in(ATableName));
}

void TSystemRuleClient::GetAutoUpdate(QString& oVersion, QString& oUpdatePath, QString& oUpdateMode)
{
    call(u"GetAutoUpdate", out(oVersion), out(oUpdatePath), out(oUpdateMode));
}

OleVariant TSystemRuleClient::GetAll(bool aIsReGet)
{
    return call<OleVariant>(u"GetAll", in(aIsReGet));
}

bool TSystemRuleClient::GetUpdateSaveDB()
{
    return call<bool>(u"GetUpdateSaveDB");
}

bool TSystemRuleClient::BackUpDataBase(const QString& pvBackDir)
{
    return call<bool>(u"BackUpDataBase", in(pvBackDir));
}

bool TSystemRuleClient::BackUpDiffDataBase(const QString& pvBackDir)
{
    return call<bool>(u"BackUpDiffDataBase", in(pvBackDir));
}

OleVariant TSystemRuleClient::GetCrmTenantBySever()
{
    return call<OleVariant>(u"GetCrmTenantBySever");
}

int TSystemRuleClient::CheckUpdate(const QString& updateVer, const QString& kind,
                                   QString& oUpdateUrl)
{
    return call<int>(u"CheckUpdate", in(updateVer), in(kind), out(oUpdateUrl));
}

OleVariant TSystemRuleClient::GetClientTerminalByTenantId(const QString& aTenantId)
{
    return call<OleVariant>(u"GetClientTerminalByTenantId", in(aTenantId));
}

bool TSystemRuleClient::GetFlagBool(const QString& pvFlag)
{
    return call<bool>(u"GetFlagBool", in(pvFlag));
}

QString TSystemRuleClient::GetFlagString(const QString& pvFlag)
{
    return call<QString>(u"GetFlagString", in(pvFlag));
}

int TSystemRuleClient::GetFlagInt(const QString& pvFlag)
{
    return call<int>(u"GetFlagInt", in(pvFlag));
}

bool TSystemRuleClient::GetRemoteConnectionState()
{
    return call<bool>(u"GetRemoteConnectionState");
}
