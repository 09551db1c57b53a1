#include "SynServerRuleClient.h"

#include "methods/SynServerRuleMethods.h"

OleVariant TSynServerRuleClient::GetLocalDataByTableName(const QString& aTableName)
{
    return call(TSynServerRule::GetLocalDataByTableName, aTableName);
}

OleVariant TSynServerRuleClient::GetServerDataByTableName(const QString& aTableName)
{
    return call(TSynServerRule::GetServerDataByTableName, aTableName);
}

OleVariant TSynServerRuleClient::GetLocalDataByTableNameAndShopID(const QString& aTableName,
                                                                  const QString& aShopID)
{
    return call(TSynServerRule::GetLocalDataByTableNameAndShopID, aTableName, aShopID);
}

OleVariant TSynServerRuleClient::GetServerDataByTableNameAndShopID(const QString& aTableName,
                                                                   const QString& aShopID)
{
    return call(TSynServerRule::GetServerDataByTableNameAndShopID, aTableName, aShopID);
}

OleVariant TSynServerRuleClient::GetSynLocalDataByTableAndKey(const QString& aTable,
                                                              const QString& aPkey,
                                                              const QString& aValue)
{
    return call(TSynServerRule::GetSynLocalDataByTableAndKey, aTable, aPkey, aValue);
}

OleVariant TSynServerRuleClient::GetSynServerDataByTableAndKey(const QString& aTable,
                                                               const QString& aPkey,
                                                               const QString& aValue)
{
    return call(TSynServerRule::GetSynServerDataByTableAndKey, aTable, aPkey, aValue);
}

OleVariant TSynServerRuleClient::GetCheckShopSynLocalDataByTableAndKey(const QString& aTable,
                                                                       const QString& aPkey,
                                                                       const QString& aValue,
                                                                       const QString& aShop)
{
    return call(TSynServerRule::GetCheckShopSynLocalDataByTableAndKey, aTable, aPkey, aValue,
                aShop);
}

OleVariant TSynServerRuleClient::GetCheckShopSynServerDataByTableAndKey(const QString& aTable,
                                                                        const QString& aPkey,
                                                                        const QString& aValue,
                                                                        const QString& aShop)
{
    return call(TSynServerRule::GetCheckShopSynServerDataByTableAndKey, aTable, aPkey, aValue,
                aShop);
}

OleVariant TSynServerRuleClient::GetSynBusinessByLocal(const QString& aTableName,
                                                       const QString& aShopId)
{
    return call(TSynServerRule::GetSynBusinessByLocal, aTableName, aShopId);
}

OleVariant TSynServerRuleClient::GetSynBusinessByServer(const QString& aTableName,
                                                        const QString& aShopId)
{
    return call(TSynServerRule::GetSynBusinessByServer, aTableName, aShopId);
}

OleVariant TSynServerRuleClient::GetDataForUpLoadByTable(const QString& aTableName,
                                                         const QString& aFieldName,
                                                         const QString& aID)
{
    return call(TSynServerRule::GetDataForUpLoadByTable, aTableName, aFieldName, aID);
}

OleVariant TSynServerRuleClient::GetDataForUpLoadByServerByTable(const QString& aTableName,
                                                                 const QString& aFieldName,
                                                                 const QString& aID)
{
    return call(TSynServerRule::GetDataForUpLoadByServerByTable, aTableName, aFieldName, aID);
}

OleVariant TSynServerRuleClient::GetDataForServerByTable(const QString& aTableName,
                                                         const QString& aFieldName,
                                                         const QString& aID)
{
    return call(TSynServerRule::GetDataForServerByTable, aTableName, aFieldName, aID);
}

OleVariant TSynServerRuleClient::GetSatisfyForUpLoadByTable(const QString& aTableName,
                                                            const QString& aFieldName,
                                                            const QString& aID)
{
    return call(TSynServerRule::GetSatisfyForUpLoadByTable, aTableName, aFieldName, aID);
}

OleVariant TSynServerRuleClient::GetDataByServerByTableByIDSByReceiveId(const QString& aTableName,
                                                                        const QString& aFieldName,
                                                                        const QString& aIDS,
                                                                        const QString& aReceiveId)
{
    return call(TSynServerRule::GetDataByServerByTableByIDSByReceiveId, aTableName, aFieldName,
                aIDS, aReceiveId);
}

bool TSynServerRuleClient::CheckIsExistForRemoteDatabase(const QString& aTableName,
                                                         const QString& aId)
{
    return call(TSynServerRule::CheckIsExistForRemoteDatabase, aTableName, aId);
}

void TSynServerRuleClient::CreateLocalDataSet(const QString& aTable, RpcJson& cds)
{
    call(TSynServerRule::CreateLocalDataSet, aTable, cds);
}

OleVariant TSynServerRuleClient::GetSynClientData()
{
    return call(TSynServerRule::GetSynClientData);
}

void TSynServerRuleClient::SaveSynClientData(const OleVariant& aDelta, int& oErrorCount,
                                             QString& oErrorMsg)
{
    call(TSynServerRule::SaveSynClientData, aDelta, oErrorCount, oErrorMsg);
}

OleVariant TSynServerRuleClient::GetLocalDataByClient()
{
    return call(TSynServerRule::GetLocalDataByClient);
}

OleVariant TSynServerRuleClient::GetServerDataByClient()
{
    return call(TSynServerRule::GetServerDataByClient);
}

OleVariant TSynServerRuleClient::GetLocalClientDataByClientID(const QString& aClientID)
{
    return call(TSynServerRule::GetLocalClientDataByClientID, aClientID);
}

OleVariant TSynServerRuleClient::GetServerClientDataByClientID(const QString& aClientID)
{
    return call(TSynServerRule::GetServerClientDataByClientID, aClientID);
}

OleVariant TSynServerRuleClient::GetClientByServerByID(const QString& aID)
{
    return call(TSynServerRule::GetClientByServerByID, aID);
}

OleVariant TSynServerRuleClient::GetMemberByTimeByForUpload(const QString& aIDs)
{
    return call(TSynServerRule::GetMemberByTimeByForUpload, aIDs);
}

OleVariant TSynServerRuleClient::GetMemberCheckoutDataForUpLoad()
{
    return call(TSynServerRule::GetMemberCheckoutDataForUpLoad);
}

OleVariant TSynServerRuleClient::GetNonMemberCheckoutDataForUpLoad()
{
    return call(TSynServerRule::GetNonMemberCheckoutDataForUpLoad);
}

OleVariant TSynServerRuleClient::GetPreMemberCheckoutDataForUpLoad()
{
    return call(TSynServerRule::GetPreMemberCheckoutDataForUpLoad);
}

OleVariant TSynServerRuleClient::GetPreNonMemberCheckoutDataForUpLoad()
{
    return call(TSynServerRule::GetPreNonMemberCheckoutDataForUpLoad);
}

OleVariant TSynServerRuleClient::GetPreMemberCheckoutDataByServerForUpLoad(const QString& aShopId)
{
    return call(TSynServerRule::GetPreMemberCheckoutDataByServerForUpLoad, aShopId);
}

OleVariant
TSynServerRuleClient::GetPreNonMemberCheckoutDataByServerForUpLoad(const QString& aShopId)
{
    return call(TSynServerRule::GetPreNonMemberCheckoutDataByServerForUpLoad, aShopId);
}

OleVariant TSynServerRuleClient::GetTodayCheckoutDataByServerForUpLoad(
    const QString& aShopId, const QString& aStartDateTime, const QString& aEndDateTime)
{
    return call(TSynServerRule::GetTodayCheckoutDataByServerForUpLoad, aShopId, aStartDateTime,
                aEndDateTime);
}

OleVariant TSynServerRuleClient::GetCheckoutDataForUpLoad(const QString& aID)
{
    return call(TSynServerRule::GetCheckoutDataForUpLoad, aID);
}

OleVariant TSynServerRuleClient::GetCheckoutDataByServerForUpLoad(const QString& aID)
{
    return call(TSynServerRule::GetCheckoutDataByServerForUpLoad, aID);
}

OleVariant TSynServerRuleClient::GetReceiveDataForUpLoad(const QString& aID)
{
    return call(TSynServerRule::GetReceiveDataForUpLoad, aID);
}

OleVariant TSynServerRuleClient::GetReceiveDataForUpLoadByServerByID(const QString& aID)
{
    return call(TSynServerRule::GetReceiveDataForUpLoadByServerByID, aID);
}

OleVariant
TSynServerRuleClient::GetReceiveDataForUpLoadByServerByCheckoutID(const QString& aCheckoutId)
{
    return call(TSynServerRule::GetReceiveDataForUpLoadByServerByCheckoutID, aCheckoutId);
}

OleVariant TSynServerRuleClient::GetConsumeDataForUpLoad(const QString& aReceiveIDS)
{
    return call(TSynServerRule::GetConsumeDataForUpLoad, aReceiveIDS);
}

OleVariant TSynServerRuleClient::GetConsumeDataByServerForUpLoad(const QString& aReceiveIDS)
{
    return call(TSynServerRule::GetConsumeDataByServerForUpLoad, aReceiveIDS);
}

OleVariant TSynServerRuleClient::GetGratistConsumeDataForUpLoad(const QString& aReceiveIDS)
{
    return call(TSynServerRule::GetGratistConsumeDataForUpLoad, aReceiveIDS);
}

OleVariant TSynServerRuleClient::GetGratistConsumeDataByServerForUpLoad(const QString& aReceiveIDS)
{
    return call(TSynServerRule::GetGratistConsumeDataByServerForUpLoad, aReceiveIDS);
}

OleVariant TSynServerRuleClient::GetTeaBillDataForUpLoad(const QString& aReceiveIDS)
{
    return call(TSynServerRule::GetTeaBillDataForUpLoad, aReceiveIDS);
}

OleVariant TSynServerRuleClient::GetTeaBillDataByServerForUpLoad(const QString& aReceiveIDS)
{
    return call(TSynServerRule::GetTeaBillDataByServerForUpLoad, aReceiveIDS);
}

OleVariant TSynServerRuleClient::GetConsumeWorkerDataForUpLoad(const QString& aReceiveIDS)
{
    return call(TSynServerRule::GetConsumeWorkerDataForUpLoad, aReceiveIDS);
}

OleVariant TSynServerRuleClient::GetConsumeWorkerDataByServerForUpLoad(const QString& aReceiveIDS)
{
    return call(TSynServerRule::GetConsumeWorkerDataByServerForUpLoad, aReceiveIDS);
}

OleVariant TSynServerRuleClient::GetCreditDataForUpLoad(const QString& aCheckoutId)
{
    return call(TSynServerRule::GetCreditDataForUpLoad, aCheckoutId);
}

OleVariant TSynServerRuleClient::GetCreditDataForUpLoadByServer(const QString& aCheckoutId)
{
    return call(TSynServerRule::GetCreditDataForUpLoadByServer, aCheckoutId);
}

OleVariant TSynServerRuleClient::GetCheckoutPaymentDataForUpLoad(const QString& aCheckoutId)
{
    return call(TSynServerRule::GetCheckoutPaymentDataForUpLoad, aCheckoutId);
}

OleVariant TSynServerRuleClient::GetCheckoutPaymentDataByServerForUpLoad(const QString& aCheckoutId)
{
    return call(TSynServerRule::GetCheckoutPaymentDataByServerForUpLoad, aCheckoutId);
}

OleVariant TSynServerRuleClient::GetTicketDataForUpLoadByLocal(const QString& aCheckoutId)
{
    return call(TSynServerRule::GetTicketDataForUpLoadByLocal, aCheckoutId);
}

OleVariant TSynServerRuleClient::GetTicketDataForUpLoadByServer(const QString& aAutoIDS)
{
    return call(TSynServerRule::GetTicketDataForUpLoadByServer, aAutoIDS);
}

OleVariant TSynServerRuleClient::GetWeiXinPayDataForUpLoadByLocal(const QString& aCheckoutId)
{
    return call(TSynServerRule::GetWeiXinPayDataForUpLoadByLocal, aCheckoutId);
}

OleVariant TSynServerRuleClient::GetWeiXinPayDataForUpLoadByServer(const QString& aIDS)
{
    return call(TSynServerRule::GetWeiXinPayDataForUpLoadByServer, aIDS);
}

OleVariant
TSynServerRuleClient::GetWorkerQueueStatisticsDataForUpLoad(const QString& aConsumeWorkerIds)
{
    return call(TSynServerRule::GetWorkerQueueStatisticsDataForUpLoad, aConsumeWorkerIds);
}

OleVariant TSynServerRuleClient::GetWQSDataByServerForUpLoad(const QString& aConsumeWorkerIds)
{
    return call(TSynServerRule::GetWQSDataByServerForUpLoad, aConsumeWorkerIds);
}

OleVariant
TSynServerRuleClient::GetWorkerQueueStatisticsHistoryDataForUpLoad(const QString& aConsumeWorkerIds)
{
    return call(TSynServerRule::GetWorkerQueueStatisticsHistoryDataForUpLoad, aConsumeWorkerIds);
}

OleVariant TSynServerRuleClient::GetWQSHDataByServerForUpLoad(const QString& aConsumeWorkerIds)
{
    return call(TSynServerRule::GetWQSHDataByServerForUpLoad, aConsumeWorkerIds);
}

OleVariant TSynServerRuleClient::GetWorkerSatisfiedDataForUpLoad(const QString& aConsumeWorkerIds)
{
    return call(TSynServerRule::GetWorkerSatisfiedDataForUpLoad, aConsumeWorkerIds);
}

OleVariant
TSynServerRuleClient::GetWorkerSatisfiedDataByServerForUpLoad(const QString& aConsumeWorkerIds)
{
    return call(TSynServerRule::GetWorkerSatisfiedDataByServerForUpLoad, aConsumeWorkerIds);
}

OleVariant TSynServerRuleClient::GetCCHDataByLocalForUpLoad(const QString& aConsumeIds)
{
    return call(TSynServerRule::GetCCHDataByLocalForUpLoad, aConsumeIds);
}

OleVariant TSynServerRuleClient::GetCCHDataByServerForUpLoad(const QString& aConsumeIds)
{
    return call(TSynServerRule::GetCCHDataByServerForUpLoad, aConsumeIds);
}

OleVariant TSynServerRuleClient::GetBathAmountDataByLocalForUpLoad(const QString& aConsumeIds)
{
    return call(TSynServerRule::GetBathAmountDataByLocalForUpLoad, aConsumeIds);
}

OleVariant TSynServerRuleClient::GetBathAmountDataByServerForUpLoad(const QString& aConsumeIds)
{
    return call(TSynServerRule::GetBathAmountDataByServerForUpLoad, aConsumeIds);
}

OleVariant TSynServerRuleClient::GetBathAmountyLocalForUpLoad(const QString& aConsumeIds)
{
    return call(TSynServerRule::GetBathAmountyLocalForUpLoad, aConsumeIds);
}

OleVariant TSynServerRuleClient::GetBathAmountByServerForUpLoad(const QString& aConsumeIds)
{
    return call(TSynServerRule::GetBathAmountByServerForUpLoad, aConsumeIds);
}

OleVariant TSynServerRuleClient::GetOverNightAmountDataByLocalForUpLoad(const QString& aConsumeIds)
{
    return call(TSynServerRule::GetOverNightAmountDataByLocalForUpLoad, aConsumeIds);
}

OleVariant TSynServerRuleClient::GetOverNightAmountDataByServerForUpLoad(const QString& aConsumeIds)
{
    return call(TSynServerRule::GetOverNightAmountDataByServerForUpLoad, aConsumeIds);
}

OleVariant TSynServerRuleClient::GetDestineDataForUpLoad(const QString& aDestineID)
{
    return call(TSynServerRule::GetDestineDataForUpLoad, aDestineID);
}

OleVariant TSynServerRuleClient::GetDestineDataByServerForUpLoad(const QString& aDestineID)
{
    return call(TSynServerRule::GetDestineDataByServerForUpLoad, aDestineID);
}

OleVariant TSynServerRuleClient::GetDestineDataForUpLoadByLocal(const QString& aIDS)
{
    return call(TSynServerRule::GetDestineDataForUpLoadByLocal, aIDS);
}

OleVariant TSynServerRuleClient::GetDestineDataForUpLoadByServer(const QString& aIDS)
{
    return call(TSynServerRule::GetDestineDataForUpLoadByServer, aIDS);
}

OleVariant TSynServerRuleClient::GetMemberCheckoutDataForUnChecked()
{
    return call(TSynServerRule::GetMemberCheckoutDataForUnChecked);
}

OleVariant TSynServerRuleClient::GetNonMemberCheckoutDataForUnChecked()
{
    return call(TSynServerRule::GetNonMemberCheckoutDataForUnChecked);
}

OleVariant TSynServerRuleClient::GetSatisfyCardDataForUnChecked()
{
    return call(TSynServerRule::GetSatisfyCardDataForUnChecked);
}

OleVariant TSynServerRuleClient::GetDestineDataForUnChecked()
{
    return call(TSynServerRule::GetDestineDataForUnChecked);
}

bool TSynServerRuleClient::MarkUpload(const QString& aCheckoutId)
{
    return call(TSynServerRule::MarkUpload, aCheckoutId);
}

bool TSynServerRuleClient::MarkMemberUnUpload(const QString& aCheckoutId)
{
    return call(TSynServerRule::MarkMemberUnUpload, aCheckoutId);
}

bool TSynServerRuleClient::MarkNonMemberUnUpload(const QString& aCheckoutId)
{
    return call(TSynServerRule::MarkNonMemberUnUpload, aCheckoutId);
}

bool TSynServerRuleClient::MarkUnUploadByCheckoutId(const QString& aCheckoutId)
{
    return call(TSynServerRule::MarkUnUploadByCheckoutId, aCheckoutId);
}

bool TSynServerRuleClient::MarkChecked(const QString& aCheckoutId)
{
    return call(TSynServerRule::MarkChecked, aCheckoutId);
}

bool TSynServerRuleClient::MarkUploadByIsChecked()
{
    return call(TSynServerRule::MarkUploadByIsChecked);
}

bool TSynServerRuleClient::MarkSynLog(const QString& aCheckoutId)
{
    return call(TSynServerRule::MarkSynLog, aCheckoutId);
}

bool TSynServerRuleClient::MarkWorkerSatisfiedUnUpload(const QString& aConsumeWorkerID)
{
    return call(TSynServerRule::MarkWorkerSatisfiedUnUpload, aConsumeWorkerID);
}

bool TSynServerRuleClient::MarkWorkerSatisfiedChecked(const QString& aConsumeWorkerID)
{
    return call(TSynServerRule::MarkWorkerSatisfiedChecked, aConsumeWorkerID);
}

bool TSynServerRuleClient::MarkDestineUnUpload(const QString& aDestineID)
{
    return call(TSynServerRule::MarkDestineUnUpload, aDestineID);
}

bool TSynServerRuleClient::MarkDestineChecked(const QString& aDestineID)
{
    return call(TSynServerRule::MarkDestineChecked, aDestineID);
}

bool TSynServerRuleClient::CheckIsUploadByServer(const QString& aCheckoutId)
{
    return call(TSynServerRule::CheckIsUploadByServer, aCheckoutId);
}

bool TSynServerRuleClient::CheckIsUploadByServerByClient(const QString& aCheckoutId)
{
    return call(TSynServerRule::CheckIsUploadByServerByClient, aCheckoutId);
}

bool TSynServerRuleClient::CheckIsUploadByClient(const QString& aCheckoutId)
{
    return call(TSynServerRule::CheckIsUploadByClient, aCheckoutId);
}

bool TSynServerRuleClient::CheckOutIsUpLoad(const QString& aConsumeWorkerIds)
{
    return call(TSynServerRule::CheckOutIsUpLoad, aConsumeWorkerIds);
}

bool TSynServerRuleClient::ReceiveIsUpLoad(const QString& aReceiveID)
{
    return call(TSynServerRule::ReceiveIsUpLoad, aReceiveID);
}

int TSynServerRuleClient::GetReceiveCheckOutCountByLocal(const QString& aID)
{
    return call(TSynServerRule::GetReceiveCheckOutCountByLocal, aID);
}

int TSynServerRuleClient::GetReceiveCheckOutCountByServer(const QString& aID)
{
    return call(TSynServerRule::GetReceiveCheckOutCountByServer, aID);
}

int TSynServerRuleClient::GetConsumeCheckOutCountByLocal(const QString& aID)
{
    return call(TSynServerRule::GetConsumeCheckOutCountByLocal, aID);
}

int TSynServerRuleClient::GetConsumeCheckOutCountByServer(const QString& aID)
{
    return call(TSynServerRule::GetConsumeCheckOutCountByServer, aID);
}

int TSynServerRuleClient::GetConsumeWorkerCheckOutCountByLocal(const QString& aID)
{
    return call(TSynServerRule::GetConsumeWorkerCheckOutCountByLocal, aID);
}

int TSynServerRuleClient::GetConsumeWorkerCheckOutCountByServer(const QString& aID)
{
    return call(TSynServerRule::GetConsumeWorkerCheckOutCountByServer, aID);
}

int TSynServerRuleClient::GetSatisfyCountByLocal(const QString& aID)
{
    return call(TSynServerRule::GetSatisfyCountByLocal, aID);
}

int TSynServerRuleClient::GetSatisfyCountByServer(const QString& aID)
{
    return call(TSynServerRule::GetSatisfyCountByServer, aID);
}

int TSynServerRuleClient::GetDestineCountByLocal(const QString& aID)
{
    return call(TSynServerRule::GetDestineCountByLocal, aID);
}

int TSynServerRuleClient::GetDestineCountByServer(const QString& aID)
{
    return call(TSynServerRule::GetDestineCountByServer, aID);
}

int TSynServerRuleClient::GetTodayCheckoutCountByLocal(const QString& aShopId,
                                                       const QString& aStartDateTime,
                                                       const QString& aEndDateTime)
{
    return call(TSynServerRule::GetTodayCheckoutCountByLocal, aShopId, aStartDateTime,
                aEndDateTime);
}

int TSynServerRuleClient::GetTodayCheckoutCountByServer(const QString& aShopId,
                                                        const QString& aStartDateTime,
                                                        const QString& aEndDateTime)
{
    return call(TSynServerRule::GetTodayCheckoutCountByServer, aShopId, aStartDateTime,
                aEndDateTime);
}

int TSynServerRuleClient::GetReceiveCountByCheckoutLocal(const QString& aShopId,
                                                         const QString& aStartDateTime,
                                                         const QString& aEndDateTime)
{
    return call(TSynServerRule::GetReceiveCountByCheckoutLocal, aShopId, aStartDateTime,
                aEndDateTime);
}

int TSynServerRuleClient::GetReceiveCountByByCheckoutServer(const QString& aShopId,
                                                            const QString& aStartDateTime,
                                                            const QString& aEndDateTime)
{
    return call(TSynServerRule::GetReceiveCountByByCheckoutServer, aShopId, aStartDateTime,
                aEndDateTime);
}

int TSynServerRuleClient::GetMonthGratistconsumeCountByLocal(const QString& aShopId,
                                                             const QString& aStartDateTime,
                                                             const QString& aEndDateTime)
{
    return call(TSynServerRule::GetMonthGratistconsumeCountByLocal, aShopId, aStartDateTime,
                aEndDateTime);
}

int TSynServerRuleClient::GetMonthGratistconsumeCountByServer(const QString& aShopId,
                                                              const QString& aStartDateTime,
                                                              const QString& aEndDateTime)
{
    return call(TSynServerRule::GetMonthGratistconsumeCountByServer, aShopId, aStartDateTime,
                aEndDateTime);
}

OleVariant TSynServerRuleClient::GetCheckoutIdsByLocal(const QString& aShopId,
                                                       const QString& aStartDateTime,
                                                       const QString& aEndDateTime)
{
    return call(TSynServerRule::GetCheckoutIdsByLocal, aShopId, aStartDateTime, aEndDateTime);
}

OleVariant TSynServerRuleClient::GetCheckoutIdsByServer(const QString& aShopId,
                                                        const QString& aStartDateTime,
                                                        const QString& aEndDateTime)
{
    return call(TSynServerRule::GetCheckoutIdsByServer, aShopId, aStartDateTime, aEndDateTime);
}

OleVariant TSynServerRuleClient::GetReceiveIdsByLocal(const QString& aShopId,
                                                      const QString& aStartDateTime,
                                                      const QString& aEndDateTime)
{
    return call(TSynServerRule::GetReceiveIdsByLocal, aShopId, aStartDateTime, aEndDateTime);
}

OleVariant TSynServerRuleClient::GetReceiveIdsByServer(const QString& aShopId,
                                                       const QString& aStartDateTime,
                                                       const QString& aEndDateTime)
{
    return call(TSynServerRule::GetReceiveIdsByServer, aShopId, aStartDateTime, aEndDateTime);
}

OleVariant TSynServerRuleClient::GetReceiveIdsByGratistconsumeLocal(const QString& aShopId,
                                                                    const QString& aStartDateTime,
                                                                    const QString& aEndDateTime)
{
    return call(TSynServerRule::GetReceiveIdsByGratistconsumeLocal, aShopId, aStartDateTime,
                aEndDateTime);
}

OleVariant TSynServerRuleClient::GetGratistconsumeByLocal(const QString& aShopId,
                                                          const QString& aStartDateTime,
                                                          const QString& aEndDateTime)
{
    return call(TSynServerRule::GetGratistconsumeByLocal, aShopId, aStartDateTime, aEndDateTime);
}

OleVariant TSynServerRuleClient::GetGratistconsumeByServer(const QString& aShopId,
                                                           const QString& aStartDateTime,
                                                           const QString& aEndDateTime)
{
    return call(TSynServerRule::GetGratistconsumeByServer, aShopId, aStartDateTime, aEndDateTime);
}

OleVariant TSynServerRuleClient::GetCheckoutIDByList(const QString& aList)
{
    return call(TSynServerRule::GetCheckoutIDByList, aList);
}

OleVariant TSynServerRuleClient::GetRoomDataByLocal(const QString& aShopID)
{
    return call(TSynServerRule::GetRoomDataByLocal, aShopID);
}

OleVariant TSynServerRuleClient::GetRoomDataByServer(const QString& aShopID)
{
    return call(TSynServerRule::GetRoomDataByServer, aShopID);
}

OleVariant TSynServerRuleClient::GetHandBrandDataByLocal(const QString& aShopID)
{
    return call(TSynServerRule::GetHandBrandDataByLocal, aShopID);
}

OleVariant TSynServerRuleClient::GetHandBrandDataByServer(const QString& aShopID)
{
    return call(TSynServerRule::GetHandBrandDataByServer, aShopID);
}

OleVariant TSynServerRuleClient::GetWorkerQueueDataByLocal(const QString& aShopID)
{
    return call(TSynServerRule::GetWorkerQueueDataByLocal, aShopID);
}

OleVariant TSynServerRuleClient::GetWorkerQueueDataByServer()
{
    return call(TSynServerRule::GetWorkerQueueDataByServer);
}

OleVariant TSynServerRuleClient::GetWorkerQueueDataByShopIDByServer(const QString& aShopID)
{
    return call(TSynServerRule::GetWorkerQueueDataByShopIDByServer, aShopID);
}

OleVariant TSynServerRuleClient::GetWorkerQueueStaticDataByLocal(const QString& aShopID)
{
    return call(TSynServerRule::GetWorkerQueueStaticDataByLocal, aShopID);
}

bool TSynServerRuleClient::UpdateWorkerQueueParameterForLocal(const QString& aId,
                                                              const QString& aValue)
{
    return call(TSynServerRule::UpdateWorkerQueueParameterForLocal, aId, aValue);
}

OleVariant TSynServerRuleClient::GetSatisfyCardBaseDataByLocal(const QString& aShopID)
{
    return call(TSynServerRule::GetSatisfyCardBaseDataByLocal, aShopID);
}

OleVariant TSynServerRuleClient::GetWorkerSatisfiedDataByLocal(const QString& aConsumeWorkerID)
{
    return call(TSynServerRule::GetWorkerSatisfiedDataByLocal, aConsumeWorkerID);
}

OleVariant TSynServerRuleClient::GetWorkerSatisfiedDataByServer(const QString& aConsumeWorkerID)
{
    return call(TSynServerRule::GetWorkerSatisfiedDataByServer, aConsumeWorkerID);
}

OleVariant TSynServerRuleClient::GetNotCheckoutDataByLocal()
{
    return call(TSynServerRule::GetNotCheckoutDataByLocal);
}

OleVariant TSynServerRuleClient::GetNotCheckoutDataByServer(const QString& aShopId)
{
    return call(TSynServerRule::GetNotCheckoutDataByServer, aShopId);
}

OleVariant TSynServerRuleClient::GetLocalNotCheckOutData()
{
    return call(TSynServerRule::GetLocalNotCheckOutData);
}

OleVariant TSynServerRuleClient::GetServerNotCheckOutData()
{
    return call(TSynServerRule::GetServerNotCheckOutData);
}

OleVariant TSynServerRuleClient::GetReceiveActionFromLocal(const QString& pvShopID)
{
    return call(TSynServerRule::GetReceiveActionFromLocal, pvShopID);
}

OleVariant TSynServerRuleClient::GetNotCheckoutReceiveFromRemote(const QString& pvShopID)
{
    return call(TSynServerRule::GetNotCheckoutReceiveFromRemote, pvShopID);
}

bool TSynServerRuleClient::UpdateReceiveActionLocal(const OleVariant& aDelta, QString& oMessage)
{
    return call(TSynServerRule::UpdateReceiveActionLocal, aDelta, oMessage);
}

OleVariant TSynServerRuleClient::GetReceivePrepayFromLocal(const QString& pvReceiveID)
{
    return call(TSynServerRule::GetReceivePrepayFromLocal, pvReceiveID);
}

OleVariant TSynServerRuleClient::GetReceivePrepayFromRemote(const QString& pvReceiveID)
{
    return call(TSynServerRule::GetReceivePrepayFromRemote, pvReceiveID);
}

void TSynServerRuleClient::SaveDataToLocal(const OleVariant& aDelta, const QString& aTableName,
                                           int& oErrorCount, QString& oErrorMsg)
{
    call(TSynServerRule::SaveDataToLocal, aDelta, aTableName, oErrorCount, oErrorMsg);
}

void TSynServerRuleClient::SaveDataToServer(const OleVariant& aDelta, const QString& aTableName,
                                            int& oErrorCount, QString& oMessage)
{
    call(TSynServerRule::SaveDataToServer, aDelta, aTableName, oErrorCount, oMessage);
}

void TSynServerRuleClient::SaveByAllDeltaForLocal(const OleVariant& aAllData, int& oErrorCount,
                                                  QString& oMessage)
{
    call(TSynServerRule::SaveByAllDeltaForLocal, aAllData, oErrorCount, oMessage);
}

void TSynServerRuleClient::SaveByAllDeltaForServer(const OleVariant& aAllData, int& oErrorCount,
                                                   QString& oMessage)
{
    call(TSynServerRule::SaveByAllDeltaForServer, aAllData, oErrorCount, oMessage);
}

void TSynServerRuleClient::SaveStateByAllDeltaForLocal(const OleVariant& aAllData, int& oErrorCount,
                                                       QString& oMessage)
{
    call(TSynServerRule::SaveStateByAllDeltaForLocal, aAllData, oErrorCount, oMessage);
}

void TSynServerRuleClient::SaveStateByAllDeltaForServer(const OleVariant& aAllData,
                                                        int& oErrorCount, QString& oMessage)
{
    call(TSynServerRule::SaveStateByAllDeltaForServer, aAllData, oErrorCount, oMessage);
}

void TSynServerRuleClient::SaveWorkerQueueForLocal(const OleVariant& aAllData, int& oErrorCount,
                                                   QString& oMessage)
{
    call(TSynServerRule::SaveWorkerQueueForLocal, aAllData, oErrorCount, oMessage);
}

void TSynServerRuleClient::SaveWorkerQueueForServer(const OleVariant& aAllData, int& oErrorCount,
                                                    QString& oMessage)
{
    call(TSynServerRule::SaveWorkerQueueForServer, aAllData, oErrorCount, oMessage);
}

void TSynServerRuleClient::SaveSatisfyCardForServer(const OleVariant& aAllData, int& oErrorCount,
                                                    QString& oMessage)
{
    call(TSynServerRule::SaveSatisfyCardForServer, aAllData, oErrorCount, oMessage);
}

void TSynServerRuleClient::SaveSatisfyDeltaForServer(const OleVariant& aDelta, int& oErrorCount,
                                                     QString& oMessage)
{
    call(TSynServerRule::SaveSatisfyDeltaForServer, aDelta, oErrorCount, oMessage);
}

void TSynServerRuleClient::SaveDetineDeltaForServer(const OleVariant& aDelta, int& oErrorCount,
                                                    QString& oMessage)
{
    call(TSynServerRule::SaveDetineDeltaForServer, aDelta, oErrorCount, oMessage);
}

void TSynServerRuleClient::SaveUpdateLogForServer(const OleVariant& aDelta, int& oErrorCount,
                                                  QString& oMessage)
{
    call(TSynServerRule::SaveUpdateLogForServer, aDelta, oErrorCount, oMessage);
}

void TSynServerRuleClient::SaveChangedBusinessData(const OleVariant& aAllData, int& oErrorCount,
                                                   QString& oMessage)
{
    call(TSynServerRule::SaveChangedBusinessData, aAllData, oErrorCount, oMessage);
}

bool TSynServerRuleClient::DelServerReceiveDataByReceiveID(const QString& aReceiveID)
{
    return call(TSynServerRule::DelServerReceiveDataByReceiveID, aReceiveID);
}

bool TSynServerRuleClient::DelServerReceiveDataByShopID(const QString& aShopID)
{
    return call(TSynServerRule::DelServerReceiveDataByShopID, aShopID);
}

bool TSynServerRuleClient::DeleteCheckOutDataByDateTimeForLocal(const QString& aShopID,
                                                                const QString& aDateTime)
{
    return call(TSynServerRule::DeleteCheckOutDataByDateTimeForLocal, aShopID, aDateTime);
}

bool TSynServerRuleClient::DeleteWorkerQueueDataByLocal(const QString& aShopID)
{
    return call(TSynServerRule::DeleteWorkerQueueDataByLocal, aShopID);
}

bool TSynServerRuleClient::DeleteWorkerQueueDataByServer(const QString& aShopID)
{
    return call(TSynServerRule::DeleteWorkerQueueDataByServer, aShopID);
}

bool TSynServerRuleClient::DeleteSatisfyCardDataByLocal(const QString& aShopID)
{
    return call(TSynServerRule::DeleteSatisfyCardDataByLocal, aShopID);
}

bool TSynServerRuleClient::DeleteSatisfyCardDataByServer(const QString& aShopID)
{
    return call(TSynServerRule::DeleteSatisfyCardDataByServer, aShopID);
}

bool TSynServerRuleClient::DelDataByLocalByTableByID(const QString& aTableName,
                                                     const QString& aFieldName, const QString& aID)
{
    return call(TSynServerRule::DelDataByLocalByTableByID, aTableName, aFieldName, aID);
}

bool TSynServerRuleClient::DelDataByServerByTableByID(const QString& aTableName,
                                                      const QString& aFieldName, const QString& aID)
{
    return call(TSynServerRule::DelDataByServerByTableByID, aTableName, aFieldName, aID);
}

bool TSynServerRuleClient::DelDataByLocalByTableByIDS(const QString& aTableName,
                                                      const QString& aFieldName,
                                                      const QString& aIDS)
{
    return call(TSynServerRule::DelDataByLocalByTableByIDS, aTableName, aFieldName, aIDS);
}

bool TSynServerRuleClient::DelDataByServerByTableByIDS(const QString& aTableName,
                                                       const QString& aFieldName,
                                                       const QString& aIDS)
{
    return call(TSynServerRule::DelDataByServerByTableByIDS, aTableName, aFieldName, aIDS);
}

int TSynServerRuleClient::GetLocalMaxUpdateIndex(const QString& aTable, const QString& aShopID)
{
    return call(TSynServerRule::GetLocalMaxUpdateIndex, aTable, aShopID);
}

int TSynServerRuleClient::GetServerMaxUpdateIndex(const QString& aTable, const QString& aShopID,
                                                  QString& oDateTime)
{
    return call(TSynServerRule::GetServerMaxUpdateIndex, aTable, aShopID, oDateTime);
}

OleVariant TSynServerRuleClient::GetLocalModifyLog(const QString& aTable, const QString& aShopID,
                                                   int aUpdateIndex)
{
    return call(TSynServerRule::GetLocalModifyLog, aTable, aShopID, aUpdateIndex);
}

OleVariant TSynServerRuleClient::GetServerModifyLog(const QString& aTable, const QString& aShopID,
                                                    int aUpdateIndex, QString& oDateTime,
                                                    int& oServerIndex, int& oIsRecLoad)
{
    return call(TSynServerRule::GetServerModifyLog, aTable, aShopID, aUpdateIndex, oDateTime,
                oServerIndex, oIsRecLoad);
}

OleVariant TSynServerRuleClient::GetServerModifyLogByTables(const QString& aShopID,
                                                            int aCurLogIndex, int& oMaxLogIndex)
{
    return call(TSynServerRule::GetServerModifyLogByTables, aShopID, aCurLogIndex, oMaxLogIndex);
}

int TSynServerRuleClient::GetServerMaxModifyLogIndex()
{
    return call(TSynServerRule::GetServerMaxModifyLogIndex);
}

QString TSynServerRuleClient::GetDeleteIdsByLocal(const QString& aTableName, int aMinUpdateIndex)
{
    return call(TSynServerRule::GetDeleteIdsByLocal, aTableName, aMinUpdateIndex);
}

QString TSynServerRuleClient::GetDeleteIdsByServer(const QString& aTableName, int aMinUpdateIndex)
{
    return call(TSynServerRule::GetDeleteIdsByServer, aTableName, aMinUpdateIndex);
}

bool TSynServerRuleClient::DeleteModifyDataByServer(const QString& aShopID, int aSysIndex)
{
    return call(TSynServerRule::DeleteModifyDataByServer, aShopID, aSysIndex);
}

bool TSynServerRuleClient::DeleteUpdateLogByLocal(const QString& aShopID, int aCount)
{
    return call(TSynServerRule::DeleteUpdateLogByLocal, aShopID, aCount);
}

void TSynServerRuleClient::UpdateLastSynDateTime(const QString& aShopID)
{
    call(TSynServerRule::UpdateLastSynDateTime, aShopID);
}

void TSynServerRuleClient::UpdateLastSynDateTimeLocal(const QString& aShopID)
{
    call(TSynServerRule::UpdateLastSynDateTimeLocal, aShopID);
}

int TSynServerRuleClient::ExecSQL(const QString& sqlStrText, QString& oErrorMsg)
{
    return call(TSynServerRule::ExecSQL, sqlStrText, oErrorMsg);
}

int TSynServerRuleClient::ExecSQLFromFile(const QString& sqlFile, QString& oErrorMsg)
{
    return call(TSynServerRule::ExecSQLFromFile, sqlFile, oErrorMsg);
}

OleVariant TSynServerRuleClient::LoadLocalDataBySql(const QString& aSql)
{
    return call(TSynServerRule::LoadLocalDataBySql, aSql);
}

OleVariant TSynServerRuleClient::LoadServerDataBySql(const QString& aSql)
{
    return call(TSynServerRule::LoadServerDataBySql, aSql);
}

void TSynServerRuleClient::SaveExecSqlLogForServer(const OleVariant& aDelta, int& oErrorCount,
                                                   QString& oMessage)
{
    call(TSynServerRule::SaveExecSqlLogForServer, aDelta, oErrorCount, oMessage);
}

OleVariant TSynServerRuleClient::GetExecSqlLogForServer()
{
    return call(TSynServerRule::GetExecSqlLogForServer);
}

bool TSynServerRuleClient::UpdateExecSqlLogState(const QString& aVersion, const QString& aShopID)
{
    return call(TSynServerRule::UpdateExecSqlLogState, aVersion, aShopID);
}

QString TSynServerRuleClient::GetLocalVersion()
{
    return call(TSynServerRule::GetLocalVersion);
}

bool TSynServerRuleClient::GetIsUpdateDatabase(const QString& aLocalVersion)
{
    return call(TSynServerRule::GetIsUpdateDatabase, aLocalVersion);
}

OleVariant TSynServerRuleClient::GetEmptyDatabase()
{
    return call(TSynServerRule::GetEmptyDatabase);
}

bool TSynServerRuleClient::CheckIsEmptyDataBase()
{
    return call(TSynServerRule::CheckIsEmptyDataBase);
}

bool TSynServerRuleClient::GetChain()
{
    return call(TSynServerRule::GetChain);
}

bool TSynServerRuleClient::GetServerSysTemChain()
{
    return call(TSynServerRule::GetServerSysTemChain);
}

void TSynServerRuleClient::UpdateSysBaseTables()
{
    call(TSynServerRule::UpdateSysBaseTables);
}

bool TSynServerRuleClient::UpdateIDByTable(const QString& aTableName, const QString& aPrimaryName,
                                           const QString& aOldkey, const QString& aNewKey,
                                           int isUpdate, QString& oMessage)
{
    return call(TSynServerRule::UpdateIDByTable, aTableName, aPrimaryName, aOldkey, aNewKey,
                isUpdate, oMessage);
}

QString TSynServerRuleClient::SynchDateTime()
{
    return call(TSynServerRule::SynchDateTime);
}

OleVariant TSynServerRuleClient::LoadLocalDisposeData(const QString& aShopID, const QString& aMonth)
{
    return call(TSynServerRule::LoadLocalDisposeData, aShopID, aMonth);
}

OleVariant TSynServerRuleClient::LoadServerDisposeData(const QString& aShopID,
                                                       const QString& aMonth)
{
    return call(TSynServerRule::LoadServerDisposeData, aShopID, aMonth);
}

OleVariant TSynServerRuleClient::LoadLocalRizivCheckoutData(const QString& aShopID, bool aIsUpload)
{
    return call(TSynServerRule::LoadLocalRizivCheckoutData, aShopID, aIsUpload);
}

OleVariant TSynServerRuleClient::LoadServerRizivCheckoutData(const QString& aShopID, bool aIsUpload)
{
    return call(TSynServerRule::LoadServerRizivCheckoutData, aShopID, aIsUpload);
}

OleVariant TSynServerRuleClient::LoadServerRizivDestineData(const QString& AShopID,
                                                            const QString& AStartDateTime,
                                                            const QString& AEndDateTime)
{
    return call(TSynServerRule::LoadServerRizivDestineData, AShopID, AStartDateTime, AEndDateTime);
}

int TSynServerRuleClient::LoadServerRizivClientBirthdayData(const QString& aStartMmDd,
                                                            const QString& aEndMmDd,
                                                            const QString& aLunaryStartMmDd,
                                                            const QString& aLunaryEndMmDd,
                                                            const QString& aShopID)
{
    return call(TSynServerRule::LoadServerRizivClientBirthdayData, aStartMmDd, aEndMmDd,
                aLunaryStartMmDd, aLunaryEndMmDd, aShopID);
}

int TSynServerRuleClient::LoadServerRizivWorkerBirthdayData(const QString& aStartMmDd,
                                                            const QString& aEndMmDd,
                                                            const QString& aLunaryStartMmDd,
                                                            const QString& aLunaryEndMmDd,
                                                            const QString& aShopID)
{
    return call(TSynServerRule::LoadServerRizivWorkerBirthdayData, aStartMmDd, aEndMmDd,
                aLunaryStartMmDd, aLunaryEndMmDd, aShopID);
}

int TSynServerRuleClient::LoadServerRizivWorkerYearData(const QString& aShopID)
{
    return call(TSynServerRule::LoadServerRizivWorkerYearData, aShopID);
}

int TSynServerRuleClient::LoadServerRizivPromotionData(const QString& aShopID)
{
    return call(TSynServerRule::LoadServerRizivPromotionData, aShopID);
}

OleVariant TSynServerRuleClient::LoadServerRizivStorageLessData(const QString& aShopID)
{
    return call(TSynServerRule::LoadServerRizivStorageLessData, aShopID);
}

OleVariant TSynServerRuleClient::LoadServerRizivClientCommemorateData(const QString& aStartDate,
                                                                      const QString& aEndDate)
{
    return call(TSynServerRule::LoadServerRizivClientCommemorateData, aStartDate, aEndDate);
}

OleVariant TSynServerRuleClient::LoadServerRizivWorkerCommemorateData(const QString& aShopID,
                                                                      const QString& aStartDate,
                                                                      const QString& aEndDate)
{
    return call(TSynServerRule::LoadServerRizivWorkerCommemorateData, aShopID, aStartDate,
                aEndDate);
}

OleVariant TSynServerRuleClient::LoadServerRizivClientMatureData(const QString& aStartDate,
                                                                 const QString& aEndDate)
{
    return call(TSynServerRule::LoadServerRizivClientMatureData, aStartDate, aEndDate);
}

OleVariant TSynServerRuleClient::LoadServerRizivWorkerDimissionData(const QString& aStartDate,
                                                                    const QString& aEndDate)
{
    return call(TSynServerRule::LoadServerRizivWorkerDimissionData, aStartDate, aEndDate);
}

OleVariant TSynServerRuleClient::LoadServerRizivDyeBurnData(const QString& aShopID,
                                                            const QString& aStartDate,
                                                            const QString& aEndDate)
{
    return call(TSynServerRule::LoadServerRizivDyeBurnData, aShopID, aStartDate, aEndDate);
}

OleVariant TSynServerRuleClient::LoadServerRizivClientVisitData(const QString& aShopID,
                                                                const QString& aDate)
{
    return call(TSynServerRule::LoadServerRizivClientVisitData, aShopID, aDate);
}

int TSynServerRuleClient::LoadServerRizivClientNotComeDaysData(const QString& aShopID,
                                                               const QString& aStartDate,
                                                               const QString& aEndDate)
{
    return call(TSynServerRule::LoadServerRizivClientNotComeDaysData, aShopID, aStartDate,
                aEndDate);
}

OleVariant TSynServerRuleClient::LoadServerRizivClientConsumeCountData(const QString& aShopId,
                                                                       const QString& aStartDate,
                                                                       const QString& aEndDate,
                                                                       int aConsumeCount)
{
    return call(TSynServerRule::LoadServerRizivClientConsumeCountData, aShopId, aStartDate,
                aEndDate, aConsumeCount);
}

OleVariant TSynServerRuleClient::LoadServerRizivExpensesData(const QString& aShopID, int aDay)
{
    return call(TSynServerRule::LoadServerRizivExpensesData, aShopID, aDay);
}

OleVariant TSynServerRuleClient::LoadServerRizivTalkData(const QString& aShopID, int aDay)
{
    return call(TSynServerRule::LoadServerRizivTalkData, aShopID, aDay);
}

OleVariant TSynServerRuleClient::LoadServerAwokeMemberIdeaData(const QString& aShopID,
                                                               const QString& aStartDate,
                                                               const QString& aEndDate)
{
    return call(TSynServerRule::LoadServerAwokeMemberIdeaData, aShopID, aStartDate, aEndDate);
}

OleVariant TSynServerRuleClient::LoadServerAwokeWorkerLeaveData(const QString& aShopID, int aDay)
{
    return call(TSynServerRule::LoadServerAwokeWorkerLeaveData, aShopID, aDay);
}

OleVariant TSynServerRuleClient::LoadServerAwokeArrearageData(const QString& aShopID,
                                                              const QString& aStartDate,
                                                              const QString& aEndDate)
{
    return call(TSynServerRule::LoadServerAwokeArrearageData, aShopID, aStartDate, aEndDate);
}

OleVariant TSynServerRuleClient::LoadServerAwokeCardChangeData(const QString& aShopId,
                                                               const QString& aStartDate,
                                                               const QString& aEndDate, int aDay)
{
    return call(TSynServerRule::LoadServerAwokeCardChangeData, aShopId, aStartDate, aEndDate, aDay);
}

QString TSynServerRuleClient::LoadServerRizivNoticeData(const QString& aShopId,
                                                        const QString& aNowTime,
                                                        const QString& aType)
{
    return call(TSynServerRule::LoadServerRizivNoticeData, aShopId, aNowTime, aType);
}

TDateTime TSynServerRuleClient::LoadServerRizivLastCheckOutDateTimeData(const QString& aShopId)
{
    return call(TSynServerRule::LoadServerRizivLastCheckOutDateTimeData, aShopId);
}

TDateTime TSynServerRuleClient::LoadServerRizivLastSupplementDateTimeData(const QString& aShopId)
{
    return call(TSynServerRule::LoadServerRizivLastSupplementDateTimeData, aShopId);
}

OleVariant TSynServerRuleClient::LoadServerRizivWeiXinDestineNoticeData(
    const QString& aStartDateTime, const QString& aEndDateTime, const QString& aShopID, int aType)
{
    return call(TSynServerRule::LoadServerRizivWeiXinDestineNoticeData, aStartDateTime,
                aEndDateTime, aShopID, aType);
}

OleVariant TSynServerRuleClient::LoadServerRizivVWeiXinDestineNoticeData(
    const QString& aStartDateTime, const QString& aEndDateTime, const QString& aShopID, int aType)
{
    return call(TSynServerRule::LoadServerRizivVWeiXinDestineNoticeData, aStartDateTime,
                aEndDateTime, aShopID, aType);
}

QString TSynServerRuleClient::ServerClassName() const
{
    return TSynServerRule::Class.toString();
}
