#pragma once

#include "DSProxyClient.h"

// Moving business data between the local and the server database. Of its
// methods the station calls only GetCheckoutPaymentDataForUpLoad; the data set
// of CreateLocalDataSet travels as its JSON (null when there is none).
class TSynServerRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetLocalDataByTableName(const QString& aTableName);
    OleVariant GetServerDataByTableName(const QString& aTableName);
    OleVariant GetLocalDataByTableNameAndShopID(const QString& aTableName, const QString& aShopID);
    OleVariant GetServerDataByTableNameAndShopID(const QString& aTableName, const QString& aShopID);
    OleVariant GetSynLocalDataByTableAndKey(const QString& aTable, const QString& aPkey,
                                            const QString& aValue);
    OleVariant GetSynServerDataByTableAndKey(const QString& aTable, const QString& aPkey,
                                             const QString& aValue);
    OleVariant GetCheckShopSynLocalDataByTableAndKey(const QString& aTable, const QString& aPkey,
                                                     const QString& aValue, const QString& aShop);
    OleVariant GetCheckShopSynServerDataByTableAndKey(const QString& aTable, const QString& aPkey,
                                                      const QString& aValue, const QString& aShop);
    OleVariant GetSynBusinessByLocal(const QString& aTableName, const QString& aShopId);
    OleVariant GetSynBusinessByServer(const QString& aTableName, const QString& aShopId);
    OleVariant GetDataForUpLoadByTable(const QString& aTableName, const QString& aFieldName,
                                       const QString& aID);
    OleVariant GetDataForUpLoadByServerByTable(const QString& aTableName, const QString& aFieldName,
                                               const QString& aID);
    OleVariant GetDataForServerByTable(const QString& aTableName, const QString& aFieldName,
                                       const QString& aID);
    OleVariant GetSatisfyForUpLoadByTable(const QString& aTableName, const QString& aFieldName,
                                          const QString& aID);
    OleVariant GetDataByServerByTableByIDSByReceiveId(const QString& aTableName,
                                                      const QString& aFieldName,
                                                      const QString& aIDS,
                                                      const QString& aReceiveId);
    bool CheckIsExistForRemoteDatabase(const QString& aTableName, const QString& aId);
    void CreateLocalDataSet(const QString& aTable, RpcJson& cds);
    OleVariant GetSynClientData();
    void SaveSynClientData(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
    OleVariant GetLocalDataByClient();
    OleVariant GetServerDataByClient();
    OleVariant GetLocalClientDataByClientID(const QString& aClientID);
    OleVariant GetServerClientDataByClientID(const QString& aClientID);
    OleVariant GetClientByServerByID(const QString& aID);
    OleVariant GetMemberByTimeByForUpload(const QString& aIDs);
    OleVariant GetMemberCheckoutDataForUpLoad();
    OleVariant GetNonMemberCheckoutDataForUpLoad();
    OleVariant GetPreMemberCheckoutDataForUpLoad();
    OleVariant GetPreNonMemberCheckoutDataForUpLoad();
    OleVariant GetPreMemberCheckoutDataByServerForUpLoad(const QString& aShopId);
    OleVariant GetPreNonMemberCheckoutDataByServerForUpLoad(const QString& aShopId);
    OleVariant GetTodayCheckoutDataByServerForUpLoad(const QString& aShopId,
                                                     const QString& aStartDateTime,
                                                     const QString& aEndDateTime);
    OleVariant GetCheckoutDataForUpLoad(const QString& aID);
    OleVariant GetCheckoutDataByServerForUpLoad(const QString& aID);
    OleVariant GetReceiveDataForUpLoad(const QString& aID);
    OleVariant GetReceiveDataForUpLoadByServerByID(const QString& aID);
    OleVariant GetReceiveDataForUpLoadByServerByCheckoutID(const QString& aCheckoutId);
    OleVariant GetConsumeDataForUpLoad(const QString& aReceiveIDS);
    OleVariant GetConsumeDataByServerForUpLoad(const QString& aReceiveIDS);
    OleVariant GetGratistConsumeDataForUpLoad(const QString& aReceiveIDS);
    OleVariant GetGratistConsumeDataByServerForUpLoad(const QString& aReceiveIDS);
    OleVariant GetTeaBillDataForUpLoad(const QString& aReceiveIDS);
    OleVariant GetTeaBillDataByServerForUpLoad(const QString& aReceiveIDS);
    OleVariant GetConsumeWorkerDataForUpLoad(const QString& aReceiveIDS);
    OleVariant GetConsumeWorkerDataByServerForUpLoad(const QString& aReceiveIDS);
    OleVariant GetCreditDataForUpLoad(const QString& aCheckoutId);
    OleVariant GetCreditDataForUpLoadByServer(const QString& aCheckoutId);
    OleVariant GetCheckoutPaymentDataForUpLoad(const QString& aCheckoutId);
    OleVariant GetCheckoutPaymentDataByServerForUpLoad(const QString& aCheckoutId);
    OleVariant GetTicketDataForUpLoadByLocal(const QString& aCheckoutId);
    OleVariant GetTicketDataForUpLoadByServer(const QString& aAutoIDS);
    OleVariant GetWeiXinPayDataForUpLoadByLocal(const QString& aCheckoutId);
    OleVariant GetWeiXinPayDataForUpLoadByServer(const QString& aIDS);
    OleVariant GetWorkerQueueStatisticsDataForUpLoad(const QString& aConsumeWorkerIds);
    OleVariant GetWQSDataByServerForUpLoad(const QString& aConsumeWorkerIds);
    OleVariant GetWorkerQueueStatisticsHistoryDataForUpLoad(const QString& aConsumeWorkerIds);
    OleVariant GetWQSHDataByServerForUpLoad(const QString& aConsumeWorkerIds);
    OleVariant GetWorkerSatisfiedDataForUpLoad(const QString& aConsumeWorkerIds);
    OleVariant GetWorkerSatisfiedDataByServerForUpLoad(const QString& aConsumeWorkerIds);
    OleVariant GetCCHDataByLocalForUpLoad(const QString& aConsumeIds);
    OleVariant GetCCHDataByServerForUpLoad(const QString& aConsumeIds);
    OleVariant GetBathAmountDataByLocalForUpLoad(const QString& aConsumeIds);
    OleVariant GetBathAmountDataByServerForUpLoad(const QString& aConsumeIds);
    OleVariant GetBathAmountyLocalForUpLoad(const QString& aConsumeIds);
    OleVariant GetBathAmountByServerForUpLoad(const QString& aConsumeIds);
    OleVariant GetOverNightAmountDataByLocalForUpLoad(const QString& aConsumeIds);
    OleVariant GetOverNightAmountDataByServerForUpLoad(const QString& aConsumeIds);
    OleVariant GetDestineDataForUpLoad(const QString& aDestineID);
    OleVariant GetDestineDataByServerForUpLoad(const QString& aDestineID);
    OleVariant GetDestineDataForUpLoadByLocal(const QString& aIDS);
    OleVariant GetDestineDataForUpLoadByServer(const QString& aIDS);
    OleVariant GetMemberCheckoutDataForUnChecked();
    OleVariant GetNonMemberCheckoutDataForUnChecked();
    OleVariant GetSatisfyCardDataForUnChecked();
    OleVariant GetDestineDataForUnChecked();
    bool MarkUpload(const QString& aCheckoutId);
    bool MarkMemberUnUpload(const QString& aCheckoutId);
    bool MarkNonMemberUnUpload(const QString& aCheckoutId);
    bool MarkUnUploadByCheckoutId(const QString& aCheckoutId);
    bool MarkChecked(const QString& aCheckoutId);
    bool MarkUploadByIsChecked();
    bool MarkSynLog(const QString& aCheckoutId);
    bool MarkWorkerSatisfiedUnUpload(const QString& aConsumeWorkerID);
    bool MarkWorkerSatisfiedChecked(const QString& aConsumeWorkerID);
    bool MarkDestineUnUpload(const QString& aDestineID);
    bool MarkDestineChecked(const QString& aDestineID);
    bool CheckIsUploadByServer(const QString& aCheckoutId);
    bool CheckIsUploadByServerByClient(const QString& aCheckoutId);
    bool CheckIsUploadByClient(const QString& aCheckoutId);
    bool CheckOutIsUpLoad(const QString& aConsumeWorkerIds);
    bool ReceiveIsUpLoad(const QString& aReceiveID);
    int GetReceiveCheckOutCountByLocal(const QString& aID);
    int GetReceiveCheckOutCountByServer(const QString& aID);
    int GetConsumeCheckOutCountByLocal(const QString& aID);
    int GetConsumeCheckOutCountByServer(const QString& aID);
    int GetConsumeWorkerCheckOutCountByLocal(const QString& aID);
    int GetConsumeWorkerCheckOutCountByServer(const QString& aID);
    int GetSatisfyCountByLocal(const QString& aID);
    int GetSatisfyCountByServer(const QString& aID);
    int GetDestineCountByLocal(const QString& aID);
    int GetDestineCountByServer(const QString& aID);
    int GetTodayCheckoutCountByLocal(const QString& aShopId, const QString& aStartDateTime,
                                     const QString& aEndDateTime);
    int GetTodayCheckoutCountByServer(const QString& aShopId, const QString& aStartDateTime,
                                      const QString& aEndDateTime);
    int GetReceiveCountByCheckoutLocal(const QString& aShopId, const QString& aStartDateTime,
                                       const QString& aEndDateTime);
    int GetReceiveCountByByCheckoutServer(const QString& aShopId, const QString& aStartDateTime,
                                          const QString& aEndDateTime);
    int GetMonthGratistconsumeCountByLocal(const QString& aShopId, const QString& aStartDateTime,
                                           const QString& aEndDateTime);
    int GetMonthGratistconsumeCountByServer(const QString& aShopId, const QString& aStartDateTime,
                                            const QString& aEndDateTime);
    OleVariant GetCheckoutIdsByLocal(const QString& aShopId, const QString& aStartDateTime,
                                     const QString& aEndDateTime);
    OleVariant GetCheckoutIdsByServer(const QString& aShopId, const QString& aStartDateTime,
                                      const QString& aEndDateTime);
    OleVariant GetReceiveIdsByLocal(const QString& aShopId, const QString& aStartDateTime,
                                    const QString& aEndDateTime);
    OleVariant GetReceiveIdsByServer(const QString& aShopId, const QString& aStartDateTime,
                                     const QString& aEndDateTime);
    OleVariant GetReceiveIdsByGratistconsumeLocal(const QString& aShopId,
                                                  const QString& aStartDateTime,
                                                  const QString& aEndDateTime);
    OleVariant GetGratistconsumeByLocal(const QString& aShopId, const QString& aStartDateTime,
                                        const QString& aEndDateTime);
    OleVariant GetGratistconsumeByServer(const QString& aShopId, const QString& aStartDateTime,
                                         const QString& aEndDateTime);
    OleVariant GetCheckoutIDByList(const QString& aList);
    OleVariant GetRoomDataByLocal(const QString& aShopID);
    OleVariant GetRoomDataByServer(const QString& aShopID);
    OleVariant GetHandBrandDataByLocal(const QString& aShopID);
    OleVariant GetHandBrandDataByServer(const QString& aShopID);
    OleVariant GetWorkerQueueDataByLocal(const QString& aShopID);
    OleVariant GetWorkerQueueDataByServer();
    OleVariant GetWorkerQueueDataByShopIDByServer(const QString& aShopID);
    OleVariant GetWorkerQueueStaticDataByLocal(const QString& aShopID);
    bool UpdateWorkerQueueParameterForLocal(const QString& aId, const QString& aValue);
    OleVariant GetSatisfyCardBaseDataByLocal(const QString& aShopID);
    OleVariant GetWorkerSatisfiedDataByLocal(const QString& aConsumeWorkerID);
    OleVariant GetWorkerSatisfiedDataByServer(const QString& aConsumeWorkerID);
    OleVariant GetNotCheckoutDataByLocal();
    OleVariant GetNotCheckoutDataByServer(const QString& aShopId);
    OleVariant GetLocalNotCheckOutData();
    OleVariant GetServerNotCheckOutData();
    OleVariant GetReceiveActionFromLocal(const QString& pvShopID);
    OleVariant GetNotCheckoutReceiveFromRemote(const QString& pvShopID);
    bool UpdateReceiveActionLocal(const OleVariant& aDelta, QString& oMessage);
    OleVariant GetReceivePrepayFromLocal(const QString& pvReceiveID);
    OleVariant GetReceivePrepayFromRemote(const QString& pvReceiveID);
    void SaveDataToLocal(const OleVariant& aDelta, const QString& aTableName, int& oErrorCount,
                         QString& oErrorMsg);
    void SaveDataToServer(const OleVariant& aDelta, const QString& aTableName, int& oErrorCount,
                          QString& oMessage);
    void SaveByAllDeltaForLocal(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    void SaveByAllDeltaForServer(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    void SaveStateByAllDeltaForLocal(const OleVariant& aAllData, int& oErrorCount,
                                     QString& oMessage);
    void SaveStateByAllDeltaForServer(const OleVariant& aAllData, int& oErrorCount,
                                      QString& oMessage);
    void SaveWorkerQueueForLocal(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    void SaveWorkerQueueForServer(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    void SaveSatisfyCardForServer(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    void SaveSatisfyDeltaForServer(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void SaveDetineDeltaForServer(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void SaveUpdateLogForServer(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void SaveChangedBusinessData(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    bool DelServerReceiveDataByReceiveID(const QString& aReceiveID);
    bool DelServerReceiveDataByShopID(const QString& aShopID);
    bool DeleteCheckOutDataByDateTimeForLocal(const QString& aShopID, const QString& aDateTime);
    bool DeleteWorkerQueueDataByLocal(const QString& aShopID);
    bool DeleteWorkerQueueDataByServer(const QString& aShopID);
    bool DeleteSatisfyCardDataByLocal(const QString& aShopID);
    bool DeleteSatisfyCardDataByServer(const QString& aShopID);
    bool DelDataByLocalByTableByID(const QString& aTableName, const QString& aFieldName,
                                   const QString& aID);
    bool DelDataByServerByTableByID(const QString& aTableName, const QString& aFieldName,
                                    const QString& aID);
    bool DelDataByLocalByTableByIDS(const QString& aTableName, const QString& aFieldName,
                                    const QString& aIDS);
    bool DelDataByServerByTableByIDS(const QString& aTableName, const QString& aFieldName,
                                     const QString& aIDS);
    int GetLocalMaxUpdateIndex(const QString& aTable, const QString& aShopID);
    int GetServerMaxUpdateIndex(const QString& aTable, const QString& aShopID, QString& oDateTime);
    OleVariant GetLocalModifyLog(const QString& aTable, const QString& aShopID, int aUpdateIndex);
    OleVariant GetServerModifyLog(const QString& aTable, const QString& aShopID, int aUpdateIndex,
                                  QString& oDateTime, int& oServerIndex, int& oIsRecLoad);
    OleVariant GetServerModifyLogByTables(const QString& aShopID, int aCurLogIndex,
                                          int& oMaxLogIndex);
    int GetServerMaxModifyLogIndex();
    QString GetDeleteIdsByLocal(const QString& aTableName, int aMinUpdateIndex);
    QString GetDeleteIdsByServer(const QString& aTableName, int aMinUpdateIndex);
    bool DeleteModifyDataByServer(const QString& aShopID, int aSysIndex);
    bool DeleteUpdateLogByLocal(const QString& aShopID, int aCount);
    void UpdateLastSynDateTime(const QString& aShopID);
    void UpdateLastSynDateTimeLocal(const QString& aShopID);
    int ExecSQL(const QString& sqlStrText, QString& oErrorMsg);
    int ExecSQLFromFile(const QString& sqlFile, QString& oErrorMsg);
    OleVariant LoadLocalDataBySql(const QString& aSql);
    OleVariant LoadServerDataBySql(const QString& aSql);
    void SaveExecSqlLogForServer(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetExecSqlLogForServer();
    bool UpdateExecSqlLogState(const QString& aVersion, const QString& aShopID);
    QString GetLocalVersion();
    bool GetIsUpdateDatabase(const QString& aLocalVersion);
    OleVariant GetEmptyDatabase();
    bool CheckIsEmptyDataBase();
    bool GetChain();
    bool GetServerSysTemChain();
    void UpdateSysBaseTables();
    bool UpdateIDByTable(const QString& aTableName, const QString& aPrimaryName,
                         const QString& aOldkey, const QString& aNewKey, int isUpdate,
                         QString& oMessage);
    QString SynchDateTime();
    OleVariant LoadLocalDisposeData(const QString& aShopID, const QString& aMonth);
    OleVariant LoadServerDisposeData(const QString& aShopID, const QString& aMonth);
    OleVariant LoadLocalRizivCheckoutData(const QString& aShopID, bool aIsUpload);
    OleVariant LoadServerRizivCheckoutData(const QString& aShopID, bool aIsUpload);
    OleVariant LoadServerRizivDestineData(const QString& AShopID, const QString& AStartDateTime,
                                          const QString& AEndDateTime);
    int LoadServerRizivClientBirthdayData(const QString& aStartMmDd, const QString& aEndMmDd,
                                          const QString& aLunaryStartMmDd,
                                          const QString& aLunaryEndMmDd, const QString& aShopID);
    int LoadServerRizivWorkerBirthdayData(const QString& aStartMmDd, const QString& aEndMmDd,
                                          const QString& aLunaryStartMmDd,
                                          const QString& aLunaryEndMmDd, const QString& aShopID);
    int LoadServerRizivWorkerYearData(const QString& aShopID);
    int LoadServerRizivPromotionData(const QString& aShopID);
    OleVariant LoadServerRizivStorageLessData(const QString& aShopID);
    OleVariant LoadServerRizivClientCommemorateData(const QString& aStartDate,
                                                    const QString& aEndDate);
    OleVariant LoadServerRizivWorkerCommemorateData(const QString& aShopID,
                                                    const QString& aStartDate,
                                                    const QString& aEndDate);
    OleVariant LoadServerRizivClientMatureData(const QString& aStartDate, const QString& aEndDate);
    OleVariant LoadServerRizivWorkerDimissionData(const QString& aStartDate,
                                                  const QString& aEndDate);
    OleVariant LoadServerRizivDyeBurnData(const QString& aShopID, const QString& aStartDate,
                                          const QString& aEndDate);
    OleVariant LoadServerRizivClientVisitData(const QString& aShopID, const QString& aDate);
    int LoadServerRizivClientNotComeDaysData(const QString& aShopID, const QString& aStartDate,
                                             const QString& aEndDate);
    OleVariant LoadServerRizivClientConsumeCountData(const QString& aShopId,
                                                     const QString& aStartDate,
                                                     const QString& aEndDate, int aConsumeCount);
    OleVariant LoadServerRizivExpensesData(const QString& aShopID, int aDay);
    OleVariant LoadServerRizivTalkData(const QString& aShopID, int aDay);
    OleVariant LoadServerAwokeMemberIdeaData(const QString& aShopID, const QString& aStartDate,
                                             const QString& aEndDate);
    OleVariant LoadServerAwokeWorkerLeaveData(const QString& aShopID, int aDay);
    OleVariant LoadServerAwokeArrearageData(const QString& aShopID, const QString& aStartDate,
                                            const QString& aEndDate);
    OleVariant LoadServerAwokeCardChangeData(const QString& aShopId, const QString& aStartDate,
                                             const QString& aEndDate, int aDay);
    QString LoadServerRizivNoticeData(const QString& aShopId, const QString& aNowTime,
                                      const QString& aType);
    TDateTime LoadServerRizivLastCheckOutDateTimeData(const QString& aShopId);
    TDateTime LoadServerRizivLastSupplementDateTimeData(const QString& aShopId);
    OleVariant LoadServerRizivWeiXinDestineNoticeData(const QString& aStartDateTime,
                                                      const QString& aEndDateTime,
                                                      const QString& aShopID, int aType);
    OleVariant LoadServerRizivVWeiXinDestineNoticeData(const QString& aStartDateTime,
                                                       const QString& aEndDateTime,
                                                       const QString& aShopID, int aType);
};
