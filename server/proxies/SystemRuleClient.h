#pragma once

#include "DSProxyClient.h"

// The server's clock and business month, its version and state, the statements
// of the spreadsheet imports, its configuration flags and the client terminals
// of a tenant. The clock rule of the station is SyncLocalClock (LocalClock.h).
class TSystemRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    QString SynchDateTime();
    TDateTime GetServerDateTime();
    bool CheckSystemData();
    QString GetCurMonth();
    QString GetCurMonthByShopId(const QString& aShopId);
    void GetCompanymData(QString& oCompany, QString& oPhone, QString& oQQ, QString& oWebSite);
    OleVariant GetMiddleWareList(bool IsUseConn);
    bool UpdateMiddleWare(const QString& aId, const QString& aCurVersion);
    void SaveMiddleWare(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void UpdateVersion(const QString& aVersion);
    int GetIsMoneySaveCard();
    int ExecSQL(const QString& SQL);
    int ExecSQLByVOD(const QString& SQL, const QString& ExpenseCardSQL,
                     const QString& HandBrandSQL);
    // The member import's name for ExecSQLByVOD: the same server method.
    int ExecSQLByPelm(const QString& SQL, const QString& ExpenseCardSQL,
                      const QString& HandBrandSQL)
    {
        return ExecSQLByVOD(SQL, ExpenseCardSQL, HandBrandSQL);
    }
    bool UpdateEverySignelDay(const QString& aShopId, bool aIsLogined);
    OleVariant GetDataByTableName(const QString& aTableName);
    OleVariant GetPhoneList(const QString& aShopID);
    void SavePhoneList(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool GetIsLocalHost();
    bool GetIsDataSnapServerAlive();
    bool GetIsDataSnapServerAliveByMiddleWare();
    bool GetIsNeedUpdateSoftwareByLocalDataBaseVersion(const QString& aSoftwareVersion);
    QString GetDBServerType();
    QString GetServeVersion();
    bool CheckConnectToMiddleWare();
    OleVariant GetTableStructure(const QString& ATableName);
    void GetAutoUpdate(QString& oVersion, QString& oUpdatePath, QString& oUpdateMode);
    OleVariant GetAll(bool aIsReGet);
    bool GetUpdateSaveDB();
    bool BackUpDataBase(const QString& pvBackDir);
    bool BackUpDiffDataBase(const QString& pvBackDir);
    OleVariant GetCrmTenantBySever();
    int CheckUpdate(const QString& updateVer, const QString& kind, QString& oUpdateUrl);
    OleVariant GetClientTerminalByTenantId(const QString& aTenantId);
    bool GetFlagBool(const QString& pvFlag);
    QString GetFlagString(const QString& pvFlag);
    int GetFlagInt(const QString& pvFlag);
    bool GetRemoteConnectionState();
    // The shop the server's computer list assigns to this machine identity; empty for none.
    QString GetShopIDFromComputerList(const QString& aSerialNumber);
};
