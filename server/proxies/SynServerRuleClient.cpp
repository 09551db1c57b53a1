#include "SynServerRuleClient.h"

OleVariant TSynServerRuleClient::GetLocalDataByTableName(const QString& aTableName)
{
    return call<OleVariant>(u"GetLocalDataByTableName", in(aTableName));
}

OleVariant TSynServerRuleClient::GetServerDataByTableName(const QString& aTableName)
{
    return call<OleVariant>(u"GetServerDataByTableName", in(aTableName));
}

OleVariant TSynServerRuleClient::GetLocalDataByTableNameAndShopID(const QString& aTableName,
                                                                  const QString& aShopID)
{
    return call<OleVariant>(u"GetLocalDataByTableNameAndShopID", in(aTableName), in(aShopID));
}

OleVariant TSynServerRuleClient::GetServerDataByTableNameAndShopID(const QString& aTableName,
                                                                   const QString& aShopID)
{
    return call<OleVariant>(u"GetServerDataByTableNameAndShopID", in(aTableName), in(aShopID));
}

OleVariant TSynServerRuleClient::GetSynLocalDataByTableAndKey(const QString& aTable,
                                                              const QString& aPkey,
                                                              const QString& aValue)
{
    return call<OleVariant>(u"GetSynLocalDataByTableAndKey", in(aTable), in(aPkey), in(aValue));
}

OleVariant TSynServerRuleClient::GetSynServerDataByTableAndKey(const QString& aTable,
                                                               const QString& aPkey,
                                                               const QString& aValue)
{
    return call<OleVariant>(u"GetSynServerDataByTableAndKey", in(aTable), in(aPkey), in(aValue));
}

OleVariant TSynServerRuleClient::GetCheckShopSynLocalDataByTableAndKey(const QString& aTable,
                                                                       const QString& aPkey,
                                                                       const QString& aValue,
                                                                       const QString& aShop)
{
    return call<OleVariant>(u"GetCheckShopSynLocalDataByTableAndKey", in(aTable), in(aPkey),
                            in(aValue), in(aShop));
}

OleVariant TSynServerRuleClient::GetCheckShopSynServerDataByTableAndKey(const QString& aTable,
                                                                        const QString& aPkey,
                                                                        const QString& aValue,
                                                                        const QString& aShop)
{
    return call<OleVariant>(u"GetCheckShopSynServerDataByTableAndKey", in(aTable), in(aPkey),
                            in(aValue), in(aShop));
}

OleVariant TSynServerRuleClient::GetSynBusinessByLocal(const QString& aTableName,
                                                       const QString& aShopId)
{
    return call<OleVariant>(u"GetSynBusinessByLocal", in(aTableName), in(aShopId));
}

OleVariant TSynServerRuleClient::GetSynBusinessByServer(const QString& aTableName,
                                                        const QString& aShopId)
{
    return call<OleVariant>(u"GetSynBusinessByServer", in(aTableName), in(aShopId));
}

OleVariant TSynServerRuleClient::GetDataForUpLoadByTable(const QString& aTableName,
                                                         const QString& aFieldName,
                                                         const QString& aID)
{
    return call<OleVariant>(u"GetDataForUpLoadByTable", in(aTableName), in(aFieldName), in(aID));
}

OleVariant TSynServerRuleClient::GetDataForUpLoadByServerByTable(const QString& aTableName,
                                                                 const QString& aFieldName,
                                                                 const QString& aID)
{
    return call<OleVariant>(u"GetDataForUpLoadByServerByTable", in(aTableName), in(aFieldName),
                            in(aID));
}

OleVariant TSynServerRuleClient::GetDataForServerByTable(const QString& aTableName,
                                                         const QString& aFieldName,
                                                         const QString& aID)
{
    return call<OleVariant>(u"GetDataForServerByTable", in(aTableName), in(aFieldName), in(aID));
}

OleVariant TSynServerRuleClient::GetSatisfyForUpLoadByTable(const QString& aTableName,
                                                            const QString& aFieldName,
                                                            const QString& aID)
{
    return call<OleVariant>(u"GetSatisfyForUpLoadByTable", in(aTableName), in(aFieldName), in(aID));
}

OleVariant TSynServerRuleClient::GetDataByServerByTableByIDSByReceiveId(const QString& aTableName,
                                                                        const QString& aFieldName,
                                                                        const QString& aIDS,
                                                                        const QString& aReceiveId)
{
    return call<OleVariant>(u"GetDataByServerByTableByIDSByReceiveId", in(aTableName),
                            in(aFieldName), in(aIDS), in(aReceiveId));
}

bool TSynServerRuleClient::CheckIsExistForRemoteDatabase(const QString& aTableName,
                                                         const QString& aId)
{
    return call<bool>(u"CheckIsExistForRemoteDatabase", in(aTableName), in(aId));
}

void TSynServerRuleClient::CreateLocalDataSet(const QString& aTable, RpcJson& cds)
{
    call(u"CreateLocalDataSet", in(aTable), var(cds));
}

OleVariant TSynServerRuleClient::GetSynClientData()
{
    return call<OleVariant>(u"GetSynClientData");
}

void TSynServerRuleClient::SaveSynClientData(const OleVariant& aDelta, int& oErrorCount,
                                             QString& oErrorMsg)
{
    call(u"SaveSynClientData", in(aDelta), out(oErrorCount), out(oErrorMsg));
}

OleVariant TSynServerRuleClient::GetLocalDataByClient()
{
    return call<OleVariant>(u"GetLocalDataByClient");
}

OleVariant TSynServerRuleClient::GetServerDataByClient()
{
    return call<OleVariant>(u"GetServerDataByClient");
}

OleVariant TSynServerRuleClient::GetLocalClientDataByClientID(const QString& aClientID)
{
    return call<OleVariant>(u"GetLocalClientDataByClientID", in(aClientID));
}

OleVariant TSynServerRuleClient::GetServerClientDataByClientID(const QString& aClientID)
{
    return call<OleVariant>(u"GetServerClientDataByClientID", in(aClientID));
}

OleVariant TSynServerRuleClient::GetClientByServerByID(const QString& aID)
{
    return call<OleVariant>(u"GetClientByServerByID", in(aID));
}

OleVariant TSynServerRuleClient::GetMemberByTimeByForUpload(const QString& aIDs)
{
    return call<OleVariant>(u"GetMemberByTimeByForUpload", in(aIDs));
}

OleVariant TSynServerRuleClient::GetMemberCheckoutDataForUpLoad()
{
    return call<OleVariant>(u"GetMemberCheckoutDataForUpLoad");
}

OleVariant TSynServerRuleClient::GetNonMemberCheckoutDataForUpLoad()
{
    return call<OleVariant>(u"GetNonMemberCheckoutDataForUpLoad");
}

OleVariant TSynServerRuleClient::GetPreMemberCheckoutDataForUpLoad()
{
    return call<OleVariant>(u"GetPreMemberCheckoutDataForUpLoad");
}

OleVariant TSynServerRuleClient::GetPreNonMemberCheckoutDataForUpLoad()
{
    return call<OleVariant>(u"GetPreNonMemberCheckoutDataForUpLoad");
}

OleVariant TSynServerRuleClient::GetPreMemberCheckoutDataByServerForUpLoad(const QString& aShopId)
{
    return call<OleVariant>(u"GetPreMemberCheckoutDataByServerForUpLoad", in(aShopId));
}

OleVariant
TSynServerRuleClient::GetPreNonMemberCheckoutDataByServerForUpLoad(const QString& aShopId)
{
    return call<OleVariant>(u"GetPreNonMemberCheckoutDataByServerForUpLoad", in(aShopId));
}

OleVariant TSynServerRuleClient::GetTodayCheckoutDataByServerForUpLoad(
    const QString& aShopId, const QString& aStartDateTime, const QString& aEndDateTime)
{
    return call<OleVariant>(u"GetTodayCheckoutDataByServerForUpLoad", in(aShopId),
                            in(aStartDateTime), in(aEndDateTime));
}

OleVariant TSynServerRuleClient::GetCheckoutDataForUpLoad(const QString& aID)
{
    return call<OleVariant>(u"GetCheckoutDataForUpLoad", in(aID));
}

OleVariant TSynServerRuleClient::GetCheckoutDataByServerForUpLoad(const QString& aID)
{
    return call<OleVariant>(u"GetCheckoutDataByServerForUpLoad", in(aID));
}

OleVariant TSynServerRuleClient::GetReceiveDataForUpLoad(const QString& aID)
{
    return call<OleVariant>(u"GetReceiveDataForUpLoad", in(aID));
}

OleVariant TSynServerRuleClient::GetReceiveDataForUpLoadByServerByID(const QString& aID)
{
    return call<OleVariant>(u"GetReceiveDataForUpLoadByServerByID", in(aID));
}

OleVariant
TSynServerRuleClient::GetReceiveDataForUpLoadByServerByCheckoutID(const QString& aCheckoutId)
{
    return call<OleVariant>(u"GetReceiveDataForUpLoadByServerByCheckoutID", in(aCheckoutId));
}

OleVariant TSynServerRuleClient::GetConsumeDataForUpLoad(const QString& aReceiveIDS)
{
    return call<OleVariant>(u"GetConsumeDataForUpLoad", in(aReceiveIDS));
}

OleVariant TSynServerRuleClient::GetConsumeDataByServerForUpLoad(const QString& aReceiveIDS)
{
    return call<OleVariant>(u"GetConsumeDataByServerForUpLoad", in(aReceiveIDS));
}

OleVariant TSynServerRuleClient::GetGratistConsumeDataForUpLoad(const QString& aReceiveIDS)
{
    return call<OleVariant>(u"GetGratistConsumeDataForUpLoad", in(aReceiveIDS));
}

OleVariant TSynServerRuleClient::GetGratistConsumeDataByServerForUpLoad(const QString& aReceiveIDS)
{
    return call<OleVariant>(u"GetGratistConsumeDataByServerForUpLoad", in(aReceiveIDS));
}

OleVariant TSynServerRuleClient::GetTeaBillDataForUpLoad(const QString& aReceiveIDS)
{
    return call<OleVariant>(u"GetTeaBillDataForUpLoad", in(aReceiveIDS));
}

OleVariant TSynServerRuleClient::GetTeaBillDataByServerForUpLoad(const QString& aReceiveIDS)
{
    return call<OleVariant>(u"GetTeaBillDataByServerForUpLoad", in(aReceiveIDS));
}

OleVariant TSynServerRuleClient::GetConsumeWorkerDataForUpLoad(const QString& aReceiveIDS)
{
    return call<OleVariant>(u"GetConsumeWorkerDataForUpLoad", in(aReceiveIDS));
}

OleVariant TSynServerRuleClient::GetConsumeWorkerDataByServerForUpLoad(const QString& aReceiveIDS)
{
    return call<OleVariant>(u"GetConsumeWorkerDataByServerForUpLoad", in(aReceiveIDS));
}

OleVariant TSynServerRuleClient::GetCreditDataForUpLoad(const QString& aCheckoutId)
{
    return call<OleVariant>(u"GetCreditDataForUpLoad", in(aCheckoutId));
}

OleVariant TSynServerRuleClient::GetCreditDataForUpLoadByServer(const QString& aCheckoutId)
{
    return call<OleVariant>(u"GetCreditDataForUpLoadByServer", in(aCheckoutId));
}

OleVariant TSynServerRuleClient::GetCheckoutPaymentDataForUpLoad(const QString& aCheckoutId)
{
    return call<OleVariant>(u"GetCheckoutPaymentDataForUpLoad", in(aCheckoutId));
}

OleVariant TSynServerRuleClient::GetCheckoutPaymentDataByServerForUpLoad(const QString& aCheckoutId)
{
    return call<OleVariant>(u"GetCheckoutPaymentDataByServerForUpLoad", in(aCheckoutId));
}

OleVariant TSynServerRuleClient::GetTicketDataForUpLoadByLocal(const QString& aCheckoutId)
{
    return call<OleVariant>(u"GetTicketDataForUpLoadByLocal", in(aCheckoutId));
}

OleVariant TSynServerRuleClient::GetTicketDataForUpLoadByServer(const QString& aAutoIDS)
{
    return call<OleVariant>(u"GetTicketDataForUpLoadByServer", in(aAutoIDS));
}

OleVariant TSynServerRuleClient::GetWeiXinPayDataForUpLoadByLocal(const QString& aCheckoutId)
{
    return call<OleVariant>(u"GetWeiXinPayDataForUpLoadByLocal", in(aCheckoutId));
}

OleVariant TSynServerRuleClient::GetWeiXinPayDataForUpLoadByServer(const QString& aIDS)
{
    return call<OleVariant>(u"GetWeiXinPayDataForUpLoadByServer", in(aIDS));
}

OleVariant
TSynServerRuleClient::GetWorkerQueueStatisticsDataForUpLoad(const QString& aConsumeWorkerIds)
{
    return call<OleVariant>(u"GetWorkerQueueStatisticsDataForUpLoad", in(aConsumeWorkerIds));
}

OleVariant TSynServerRuleClient::GetWQSDataByServerForUpLoad(const QString& aConsumeWorkerIds)
{
    return call<OleVariant>(u"GetWQSDataByServerForUpLoad", in(aConsumeWorkerIds));
}

OleVariant
TSynServerRuleClient::GetWorkerQueueStatisticsHistoryDataForUpLoad(const QString& aConsumeWorkerIds)
{
    return call<OleVariant>(u"GetWorkerQueueStatisticsHistoryDataForUpLoad", in(aConsumeWorkerIds));
}

OleVariant TSynServerRuleClient::GetWQSHDataByServerForUpLoad(const QString& aConsumeWorkerIds)
{
    return call<OleVariant>(u"GetWQSHDataByServerForUpLoad", in(aConsumeWorkerIds));
}

OleVariant TSynServerRuleClient::GetWorkerSatisfiedDataForUpLoad(const QString& aConsumeWorkerIds)
{
    return call<OleVariant>(u"GetWorkerSatisfiedDataForUpLoad", in(aConsumeWorkerIds));
}

OleVariant
TSynServerRuleClient::GetWorkerSatisfiedDataByServerForUpLoad(const QString& aConsumeWorkerIds)
{
    return call<OleVariant>(u"GetWorkerSatisfiedDataByServerForUpLoad", in(aConsumeWorkerIds));
}

OleVariant TSynServerRuleClient::GetCCHDataByLocalForUpLoad(const QString& aConsumeIds)
{
    return call<OleVariant>(u"GetCCHDataByLocalForUpLoad", in(aConsumeIds));
}

OleVariant TSynServerRuleClient::GetCCHDataByServerForUpLoad(const QString& aConsumeIds)
{
    return call<OleVariant>(u"GetCCHDataByServerForUpLoad", in(aConsumeIds));
}

OleVariant TSynServerRuleClient::GetBathAmountDataByLocalForUpLoad(const QString& aConsumeIds)
{
    return call<OleVariant>(u"GetBathAmountDataByLocalForUpLoad", in(aConsumeIds));
}

OleVariant TSynServerRuleClient::GetBathAmountDataByServerForUpLoad(const QString& aConsumeIds)
{
    return call<OleVariant>(u"GetBathAmountDataByServerForUpLoad", in(aConsumeIds));
}

OleVariant TSynServerRuleClient::GetBathAmountyLocalForUpLoad(const QString& aConsumeIds)
{
    return call<OleVariant>(u"GetBathAmountyLocalForUpLoad", in(aConsumeIds));
}

OleVariant TSynServerRuleClient::GetBathAmountByServerForUpLoad(const QString& aConsumeIds)
{
    return call<OleVariant>(u"GetBathAmountByServerForUpLoad", in(aConsumeIds));
}

OleVariant TSynServerRuleClient::GetOverNightAmountDataByLocalForUpLoad(const QString& aConsumeIds)
{
    return call<OleVariant>(u"GetOverNightAmountDataByLocalForUpLoad", in(aConsumeIds));
}

OleVariant TSynServerRuleClient::GetOverNightAmountDataByServerForUpLoad(const QString& aConsumeIds)
{
    return call<OleVariant>(u"GetOverNightAmountDataByServerForUpLoad", in(aConsumeIds));
}

OleVariant TSynServerRuleClient::GetDestineDataForUpLoad(const QString& aDestineID)
{
    return call<OleVariant>(u"GetDestineDataForUpLoad", in(aDestineID));
}

OleVariant TSynServerRuleClient::GetDestineDataByServerForUpLoad(const QString& aDestineID)
{
    return call<OleVariant>(u"GetDestineDataByServerForUpLoad", in(aDestineID));
}

OleVariant TSynServerRuleClient::GetDestineDataForUpLoadByLocal(const QString& aIDS)
{
    return call<OleVariant>(u"GetDestineDataForUpLoadByLocal", in(aIDS));
}

OleVariant TSynServerRuleClient::GetDestineDataForUpLoadByServer(const QString& aIDS)
{
    return call<OleVariant>(u"GetDestineDataForUpLoadByServer", in(aIDS));
}

OleVariant TSynServerRuleClient::GetMemberCheckoutDataForUnChecked()
{
    return call<OleVariant>(u"GetMemberCheckoutDataForUnChecked");
}

OleVariant TSynServerRuleClient::GetNonMemberCheckoutDataForUnChecked()
{
    return call<OleVariant>(u"GetNonMemberCheckoutDataForUnChecked");
}

OleVariant TSynServerRuleClient::GetSatisfyCardDataForUnChecked()
{
    return call<OleVariant>(u"GetSatisfyCardDataForUnChecked");
}

OleVariant TSynServerRuleClient::GetDestineDataForUnChecked()
{
    return call<OleVariant>(u"GetDestineDataForUnChecked");
}

bool TSynServerRuleClient::MarkUpload(const QString& aCheckoutId)
{
    return call<bool>(u"MarkUpload", in(aCheckoutId));
}

bool TSynServerRuleClient::MarkMemberUnUpload(const QString& aCheckoutId)
{
    return call<bool>(u"MarkMemberUnUpload", in(aCheckoutId));
}

bool TSynServerRuleClient::MarkNonMemberUnUpload(const QString& aCheckoutId)
{
    return call<bool>(u"MarkNonMemberUnUpload", in(aCheckoutId));
}

bool TSynServerRuleClient::MarkUnUploadByCheckoutId(const QString& aCheckoutId)
{
    return call<bool>(u"MarkUnUploadByCheckoutId", in(aCheckoutId));
}

bool TSynServerRuleClient::MarkChecked(const QString& aCheckoutId)
{
    return call<bool>(u"MarkChecked", in(aCheckoutId));
}

bool TSynServerRuleClient::MarkUploadByIsChecked()
{
    return call<bool>(u"MarkUploadByIsChecked");
}

bool TSynServerRuleClient::MarkSynLog(const QString& aCheckoutId)
{
    return call<bool>(u"MarkSynLog", in(aCheckoutId));
}

bool TSynServerRuleClient::MarkWorkerSatisfiedUnUpload(const QString& aConsumeWorkerID)
{
    return call<bool>(u"MarkWorkerSatisfiedUnUpload", in(aConsumeWorkerID));
}

bool TSynServerRuleClient::MarkWorkerSatisfiedChecked(const QString& aConsumeWorkerID)
{
    return call<bool>(u"MarkWorkerSatisfiedChecked", in(aConsumeWorkerID));
}

bool TSynServerRuleClient::MarkDestineUnUpload(const QString& aDestineID)
{
    return call<bool>(u"MarkDestineUnUpload", in(aDestineID));
}

bool TSynServerRuleClient::MarkDestineChecked(const QString& aDestineID)
{
    return call<bool>(u"MarkDestineChecked", in(aDestineID));
}

bool TSynServerRuleClient::CheckIsUploadByServer(const QString& aCheckoutId)
{
    return call<bool>(u"CheckIsUploadByServer", in(aCheckoutId));
}

bool TSynServerRuleClient::CheckIsUploadByServerByClient(const QString& aCheckoutId)
{
    return call<bool>(u"CheckIsUploadByServerByClient", in(aCheckoutId));
}

bool TSynServerRuleClient::CheckIsUploadByClient(const QString& aCheckoutId)
{
    return call<bool>(u"CheckIsUploadByClient", in(aCheckoutId));
}

bool TSynServerRuleClient::CheckOutIsUpLoad(const QString& aConsumeWorkerIds)
{
    return call<bool>(u"CheckOutIsUpLoad", in(aConsumeWorkerIds));
}

bool TSynServerRuleClient::ReceiveIsUpLoad(const QString& aReceiveID)
{
    return call<bool>(u"ReceiveIsUpLoad", in(aReceiveID));
}

int TSynServerRuleClient::GetReceiveCheckOutCountByLocal(const QString& aID)
{
    return call<int>(u"GetReceiveCheckOutCountByLocal", in(aID));
}

int TSynServerRuleClient::GetReceiveCheckOutCountByServer(const QString& aID)
{
    return call<int>(u"GetReceiveCheckOutCountByServer", in(aID));
}

int TSynServerRuleClient::GetConsumeCheckOutCountByLocal(const QString& aID)
{
    return call<int>(u"GetConsumeCheckOutCountByLocal", in(aID));
}

int TSynServerRuleClient::GetConsumeCheckOutCountByServer(const QString& aID)
{
    return call<int>(u"GetConsumeCheckOutCountByServer", in(aID));
}

int TSynServerRuleClient::GetConsumeWorkerCheckOutCountByLocal(const QString& aID)
{
    return call<int>(u"GetConsumeWorkerCheckOutCountByLocal", in(aID));
}

int TSynServerRuleClient::GetConsumeWorkerCheckOutCountByServer(const QString& aID)
{
    return call<int>(u"GetConsumeWorkerCheckOutCountByServer", in(aID));
}

int TSynServerRuleClient::GetSatisfyCountByLocal(const QString& aID)
{
    return call<int>(u"GetSatisfyCountByLocal", in(aID));
}

int TSynServerRuleClient::GetSatisfyCountByServer(const QString& aID)
{
    return call<int>(u"GetSatisfyCountByServer", in(aID));
}

int TSynServerRuleClient::GetDestineCountByLocal(const QString& aID)
{
    return call<int>(u"GetDestineCountByLocal", in(aID));
}

int TSynServerRuleClient::GetDestineCountByServer(const QString& aID)
{
    return call<int>(u"GetDestineCountByServer", in(aID));
}

int TSynServerRuleClient::GetTodayCheckoutCountByLocal(const QString& aShopId,
                                                       const QString& aStartDateTime,
                                                       const QString& aEndDateTime)
{
    return call<int>(u"GetTodayCheckoutCountByLocal", in(aShopId), in(aStartDateTime),
                     in(aEndDateTime));
}

int TSynServerRuleClient::GetTodayCheckoutCountByServer(const QString& aShopId,
                                                        const QString& aStartDateTime,
                                                        const QString& aEndDateTime)
{
    return call<int>(u"GetTodayCheckoutCountByServer", in(aShopId), in(aStartDateTime),
                     in(aEndDateTime));
}

int TSynServerRuleClient::GetReceiveCountByCheckoutLocal(const QString& aShopId,
                                                         const QString& aStartDateTime,
                                                         const QString& aEndDateTime)
{
    return call<int>(u"GetReceiveCountByCheckoutLocal", in(aShopId), in(aStartDateTime),
                     in(aEndDateTime));
}

int TSynServerRuleClient::GetReceiveCountByByCheckoutServer(const QString& aShopId,
                                                            const QString& aStartDateTime,
                                                            const QString& aEndDateTime)
{
    return call<int>(u"GetReceiveCountByByCheckoutServer", in(aShopId), in(aStartDateTime),
                     in(aEndDateTime));
}

int TSynServerRuleClient::GetMonthGratistconsumeCountByLocal(const QString& aShopId,
                                                             const QString& aStartDateTime,
                                                             const QString& aEndDateTime)
{
    return call<int>(u"GetMonthGratistconsumeCountByLocal", in(aShopId), in(aStartDateTime),
                     in(aEndDateTime));
}

int TSynServerRuleClient::GetMonthGratistconsumeCountByServer(const QString& aShopId,
                                                              const QString& aStartDateTime,
                                                              const QString& aEndDateTime)
{
    return call<int>(u"GetMonthGratistconsumeCountByServer", in(aShopId), in(aStartDateTime),
                     in(aEndDateTime));
}

OleVariant TSynServerRuleClient::GetCheckoutIdsByLocal(const QString& aShopId,
                                                       const QString& aStartDateTime,
                                                       const QString& aEndDateTime)
{
    return call<OleVariant>(u"GetCheckoutIdsByLocal", in(aShopId), in(aStartDateTime),
                            in(aEndDateTime));
}

OleVariant TSynServerRuleClient::GetCheckoutIdsByServer(const QString& aShopId,
                                                        const QString& aStartDateTime,
                                                        const QString& aEndDateTime)
{
    return call<OleVariant>(u"GetCheckoutIdsByServer", in(aShopId), in(aStartDateTime),
                            in(aEndDateTime));
}

OleVariant TSynServerRuleClient::GetReceiveIdsByLocal(const QString& aShopId,
                                                      const QString& aStartDateTime,
                                                      const QString& aEndDateTime)
{
    return call<OleVariant>(u"GetReceiveIdsByLocal", in(aShopId), in(aStartDateTime),
                            in(aEndDateTime));
}

OleVariant TSynServerRuleClient::GetReceiveIdsByServer(const QString& aShopId,
                                                       const QString& aStartDateTime,
                                                       const QString& aEndDateTime)
{
    return call<OleVariant>(u"GetReceiveIdsByServer", in(aShopId), in(aStartDateTime),
                            in(aEndDateTime));
}

OleVariant TSynServerRuleClient::GetReceiveIdsByGratistconsumeLocal(const QString& aShopId,
                                                                    const QString& aStartDateTime,
                                                                    const QString& aEndDateTime)
{
    return call<OleVariant>(u"GetReceiveIdsByGratistconsumeLocal", in(aShopId), in(aStartDateTime),
                            in(aEndDateTime));
}

OleVariant TSynServerRuleClient::GetGratistconsumeByLocal(const QString& aShopId,
                                                          const QString& aStartDateTime,
                                                          const QString& aEndDateTime)
{
    return call<OleVariant>(u"GetGratistconsumeByLocal", in(aShopId), in(aStartDateTime),
                            in(aEndDateTime));
}

OleVariant TSynServerRuleClient::GetGratistconsumeByServer(const QString& aShopId,
                                                           const QString& aStartDateTime,
                                                           const QString& aEndDateTime)
{
    return call<OleVariant>(u"GetGratistconsumeByServer", in(aShopId), in(aStartDateTime),
                            in(aEndDateTime));
}

OleVariant TSynServerRuleClient::GetCheckoutIDByList(const QString& aList)
{
    return call<OleVariant>(u"GetCheckoutIDByList", in(aList));
}

OleVariant TSynServerRuleClient::GetRoomDataByLocal(const QString& aShopID)
{
    return call<OleVariant>(u"GetRoomDataByLocal", in(aShopID));
}

OleVariant TSynServerRuleClient::GetRoomDataByServer(const QString& aShopID)
{
    return call<OleVariant>(u"GetRoomDataByServer", in(aShopID));
}

OleVariant TSynServerRuleClient::GetHandBrandDataByLocal(const QString& aShopID)
{
    return call<OleVariant>(u"GetHandBrandDataByLocal", in(aShopID));
}

OleVariant TSynServerRuleClient::GetHandBrandDataByServer(const QString& aShopID)
{
    return call<OleVariant>(u"GetHandBrandDataByServer", in(aShopID));
}

OleVariant TSynServerRuleClient::GetWorkerQueueDataByLocal(const QString& aShopID)
{
    return call<OleVariant>(u"GetWorkerQueueDataByLocal", in(aShopID));
}

OleVariant TSynServerRuleClient::GetWorkerQueueDataByServer()
{
    return call<OleVariant>(u"GetWorkerQueueDataByServer");
}

OleVariant TSynServerRuleClient::GetWorkerQueueDataByShopIDByServer(const QString& aShopID)
{
    return call<OleVariant>(u"GetWorkerQueueDataByShopIDByServer", in(aShopID));
}

OleVariant TSynServerRuleClient::GetWorkerQueueStaticDataByLocal(const QString& aShopID)
{
    return call<OleVariant>(u"GetWorkerQueueStaticDataByLocal", in(aShopID));
}

bool TSynServerRuleClient::UpdateWorkerQueueParameterForLocal(const QString& aId,
                                                              const QString& aValue)
{
    return call<bool>(u"UpdateWorkerQueueParameterForLocal", in(aId), in(aValue));
}

OleVariant TSynServerRuleClient::GetSatisfyCardBaseDataByLocal(const QString& aShopID)
{
    return call<OleVariant>(u"GetSatisfyCardBaseDataByLocal", in(aShopID));
}

OleVariant TSynServerRuleClient::GetWorkerSatisfiedDataByLocal(const QString& aConsumeWorkerID)
{
    return call<OleVariant>(u"GetWorkerSatisfiedDataByLocal", in(aConsumeWorkerID));
}

OleVariant TSynServerRuleClient::GetWorkerSatisfiedDataByServer(const QString& aConsumeWorkerID)
{
    return call<OleVariant>(u"GetWorkerSatisfiedDataByServer", in(aConsumeWorkerID));
}

OleVariant TSynServerRuleClient::GetNotCheckoutDataByLocal()
{
    return call<OleVariant>(u"GetNotCheckoutDataByLocal");
}

OleVariant TSynServerRuleClient::GetNotCheckoutDataByServer(const QString& aShopId)
{
    return call<OleVariant>(u"GetNotCheckoutDataByServer", in(aShopId));
}

OleVariant TSynServerRuleClient::GetLocalNotCheckOutData()
{
    return call<OleVariant>(u"GetLocalNotCheckOutData");
}

OleVariant TSynServerRuleClient::GetServerNotCheckOutData()
{
    return call<OleVariant>(u"GetServerNotCheckOutData");
}

OleVariant TSynServerRuleClient::GetReceiveActionFromLocal(const QString& pvShopID)
{
    return call<OleVariant>(u"GetReceiveActionFromLocal", in(pvShopID));
}

OleVariant TSynServerRuleClient::GetNotCheckoutReceiveFromRemote(const QString& pvShopID)
{
    return call<OleVariant>(u"GetNotCheckoutReceiveFromRemote", in(pvShopID));
}

bool TSynServerRuleClient::UpdateReceiveActionLocal(const OleVariant& aDelta, QString& oMessage)
{
    return call<bool>(u"UpdateReceiveActionLocal", in(aDelta), out(oMessage));
}

OleVariant TSynServerRuleClient::GetReceivePrepayFromLocal(const QString& pvReceiveID)
{
    return call<OleVariant>(u"GetReceivePrepayFromLocal", in(pvReceiveID));
}

OleVariant TSynServerRuleClient::GetReceivePrepayFromRemote(const QString& pvReceiveID)
{
    return call<OleVariant>(u"GetReceivePrepayFromRemote", in(pvReceiveID));
}

void TSynServerRuleClient::SaveDataToLocal(const OleVariant& aDelta, const QString& aTableName,
                                           int& oErrorCount, QString& oErrorMsg)
{
    call(u"SaveDataToLocal", in(aDelta), in(aTableName), out(oErrorCount), out(oErrorMsg));
}

void TSynServerRuleClient::SaveDataToServer(const OleVariant& aDelta, const QString& aTableName,
                                            int& oErrorCount, QString& oMessage)
{
    call(u"SaveDataToServer", in(aDelta), in(aTableName), out(oErrorCount), out(oMessage));
}

void TSynServerRuleClient::SaveByAllDeltaForLocal(const OleVariant& aAllData, int& oErrorCount,
                                                  QString& oMessage)
{
    call(u"SaveByAllDeltaForLocal", in(aAllData), out(oErrorCount), out(oMessage));
}

void TSynServerRuleClient::SaveByAllDeltaForServer(const OleVariant& aAllData, int& oErrorCount,
                                                   QString& oMessage)
{
    call(u"SaveByAllDeltaForServer", in(aAllData), out(oErrorCount), out(oMessage));
}

void TSynServerRuleClient::SaveStateByAllDeltaForLocal(const OleVariant& aAllData, int& oErrorCount,
                                                       QString& oMessage)
{
    call(u"SaveStateByAllDeltaForLocal", in(aAllData), out(oErrorCount), out(oMessage));
}

void TSynServerRuleClient::SaveStateByAllDeltaForServer(const OleVariant& aAllData,
                                                        int& oErrorCount, QString& oMessage)
{
    call(u"SaveStateByAllDeltaForServer", in(aAllData), out(oErrorCount), out(oMessage));
}

void TSynServerRuleClient::SaveWorkerQueueForLocal(const OleVariant& aAllData, int& oErrorCount,
                                                   QString& oMessage)
{
    call(u"SaveWorkerQueueForLocal", in(aAllData), out(oErrorCount), out(oMessage));
}

void TSynServerRuleClient::SaveWorkerQueueForServer(const OleVariant& aAllData, int& oErrorCount,
                                                    QString& oMessage)
{
    call(u"SaveWorkerQueueForServer", in(aAllData), out(oErrorCount), out(oMessage));
}

void TSynServerRuleClient::SaveSatisfyCardForServer(const OleVariant& aAllData, int& oErrorCount,
                                                    QString& oMessage)
{
    call(u"SaveSatisfyCardForServer", in(aAllData), out(oErrorCount), out(oMessage));
}

void TSynServerRuleClient::SaveSatisfyDeltaForServer(const OleVariant& aDelta, int& oErrorCount,
                                                     QString& oMessage)
{
    call(u"SaveSatisfyDeltaForServer", in(aDelta), out(oErrorCount), out(oMessage));
}

void TSynServerRuleClient::SaveDetineDeltaForServer(const OleVariant& aDelta, int& oErrorCount,
                                                    QString& oMessage)
{
    call(u"SaveDetineDeltaForServer", in(aDelta), out(oErrorCount), out(oMessage));
}

void TSynServerRuleClient::SaveUpdateLogForServer(const OleVariant& aDelta, int& oErrorCount,
                                                  QString& oMessage)
{
    call(u"SaveUpdateLogForServer", in(aDelta), out(oErrorCount), out(oMessage));
}

void TSynServerRuleClient::SaveChangedBusinessData(const OleVariant& aAllData, int& oErrorCount,
                                                   QString& oMessage)
{
    call(u"SaveChangedBusinessData", in(aAllData), out(oErrorCount), out(oMessage));
}

bool TSynServerRuleClient::DelServerReceiveDataByReceiveID(const QString& aReceiveID)
{
    return call<bool>(u"DelServerReceiveDataByReceiveID", in(aReceiveID));
}

bool TSynServerRuleClient::DelServerReceiveDataByShopID(const QString& aShopID)
{
    return call<bool>(u"DelServerReceiveDataByShopID", in(aShopID));
}

bool TSynServerRuleClient::DeleteCheckOutDataByDateTimeForLocal(const QString& aShopID,
                                                                const QString& aDateTime)
{
    return call<bool>(u"DeleteCheckOutDataByDateTimeForLocal", in(aShopID), in(aDateTime));
}

bool TSynServerRuleClient::DeleteWorkerQueueDataByLocal(const QString& aShopID)
{
    return call<bool>(u"DeleteWorkerQueueDataByLocal", in(aShopID));
}

bool TSynServerRuleClient::DeleteWorkerQueueDataByServer(const QString& aShopID)
{
    return call<bool>(u"DeleteWorkerQueueDataByServer", in(aShopID));
}

bool TSynServerRuleClient::DeleteSatisfyCardDataByLocal(const QString& aShopID)
{
    return call<bool>(u"DeleteSatisfyCardDataByLocal", in(aShopID));
}

bool TSynServerRuleClient::DeleteSatisfyCardDataByServer(const QString& aShopID)
{
    return call<bool>(u"DeleteSatisfyCardDataByServer", in(aShopID));
}

bool TSynServerRuleClient::DelDataByLocalByTableByID(const QString& aTableName,
                                                     const QString& aFieldName, const QString& aID)
{
    return call<bool>(u"DelDataByLocalByTableByID", in(aTableName), in(aFieldName), in(aID));
}

bool TSynServerRuleClient::DelDataByServerByTableByID(const QString& aTableName,
                                                      const QString& aFieldName, const QString& aID)
{
    return call<bool>(u"DelDataByServerByTableByID", in(aTableName), in(aFieldName), in(aID));
}

bool TSynServerRuleClient::DelDataByLocalByTableByIDS(const QString& aTableName,
                                                      const QString& aFieldName,
                                                      const QString& aIDS)
{
    return call<bool>(u"DelDataByLocalByTableByIDS", in(aTableName), in(aFieldName), in(aIDS));
}

bool TSynServerRuleClient::DelDataByServerByTableByIDS(const QString& aTableName,
                                                       const QString& aFieldName,
                                                       const QString& aIDS)
{
    return call<bool>(u"DelDataByServerByTableByIDS", in(aTableName), in(aFieldName), in(aIDS));
}

int TSynServerRuleClient::GetLocalMaxUpdateIndex(const QString& aTable, const QString& aShopID)
{
    return call<int>(u"GetLocalMaxUpdateIndex", in(aTable), in(aShopID));
}

int TSynServerRuleClient::GetServerMaxUpdateIndex(const QString& aTable, const QString& aShopID,
                                                  QString& oDateTime)
{
    return call<int>(u"GetServerMaxUpdateIndex", in(aTable), in(aShopID), out(oDateTime));
}

OleVariant TSynServerRuleClient::GetLocalModifyLog(const QString& aTable, const QString& aShopID,
                                                   int aUpdateIndex)
{
    return call<OleVariant>(u"GetLocalModifyLog", in(aTable), in(aShopID), in(aUpdateIndex));
}

OleVariant TSynServerRuleClient::GetServerModifyLog(const QString& aTable, const QString& aShopID,
                                                    int aUpdateIndex, QString& oDateTime,
                                                    int& oServerIndex, int& oIsRecLoad)
{
    return call<OleVariant>(u"GetServerModifyLog", in(aTable), in(aShopID), in(aUpdateIndex),
                            out(oDateTime), out(oServerIndex), out(oIsRecLoad));
}

OleVariant TSynServerRuleClient::GetServerModifyLogByTables(const QString& aShopID,
                                                            int aCurLogIndex, int& oMaxLogIndex)
{
    return call<OleVariant>(u"GetServerModifyLogByTables", in(aShopID), in(aCurLogIndex),
                            out(oMaxLogIndex));
}

int TSynServerRuleClient::GetServerMaxModifyLogIndex()
{
    return call<int>(u"GetServerMaxModifyLogIndex");
}

QString TSynServerRuleClient::GetDeleteIdsByLocal(const QString& aTableName, int aMinUpdateIndex)
{
    return call<QString>(u"GetDeleteIdsByLocal", in(aTableName), in(aMinUpdateIndex));
}

QString TSynServerRuleClient::GetDeleteIdsByServer(const QString& aTableName, int aMinUpdateIndex)
{
    return call<QString>(u"GetDeleteIdsByServer", in(aTableName), in(aMinUpdateIndex));
}

bool TSynServerRuleClient::DeleteModifyDataByServer(const QString& aShopID, int aSysIndex)
{
    return call<bool>(u"DeleteModifyDataByServer", in(aShopID), in(aSysIndex));
}

bool TSynServerRuleClient::DeleteUpdateLogByLocal(const QString& aShopID, int aCount)
{
    return call<bool>(u"DeleteUpdateLogByLocal", in(aShopID), in(aCount));
}

void TSynServerRuleClient::UpdateLastSynDateTime(const QString& aShopID)
{
    call(u"UpdateLastSynDateTime", in(aShopID));
}

void TSynServerRuleClient::UpdateLastSynDateTimeLocal(const QString& aShopID)
{
    call(u"UpdateLastSynDateTimeLocal", in(aShopID));
}

int TSynServerRuleClient::ExecSQL(const QString& sqlStrText, QString& oErrorMsg)
{
    return call<int>(u"ExecSQL", in(sqlStrText), out(oErrorMsg));
}

int TSynServerRuleClient::ExecSQLFromFile(const QString& sqlFile, QString& oErrorMsg)
{
    return call<int>(u"ExecSQLFromFile", in(sqlFile), out(oErrorMsg));
}

OleVariant TSynServerRuleClient::LoadLocalDataBySql(const QString& aSql)
{
    return call<OleVariant>(u"LoadLocalDataBySql", in(aSql));
}

OleVariant TSynServerRuleClient::LoadServerDataBySql(const QString& aSql)
{
    return call<OleVariant>(u"LoadServerDataBySql", in(aSql));
}

void TSynServerRuleClient::SaveExecSqlLogForServer(const OleVariant& aDelta, int& oErrorCount,
                                                   QString& oMessage)
{
    call(u"SaveExecSqlLogForServer", in(aDelta), out(oErrorCount), out(oMessage));
}

OleVariant TSynServerRuleClient::GetExecSqlLogForServer()
{
    return call<OleVariant>(u"GetExecSqlLogForServer");
}

bool TSynServerRuleClient::UpdateExecSqlLogState(const QString& aVersion, const QString& aShopID)
{
    return call<bool>(u"UpdateExecSqlLogState", in(aVersion), in(aShopID));
}

QString TSynServerRuleClient::GetLocalVersion()
{
    return call<QString>(u"GetLocalVersion");
}

bool TSynServerRuleClient::GetIsUpdateDatabase(const QString& aLocalVersion)
{
    return call<bool>(u"GetIsUpdateDatabase", in(aLocalVersion));
}

OleVariant TSynServerRuleClient::GetEmptyDatabase()
{
    return call<OleVariant>(u"GetEmptyDatabase");
}

bool TSynServerRuleClient::CheckIsEmptyDataBase()
{
    return call<bool>(u"CheckIsEmptyDataBase");
}

bool TSynServerRuleClient::GetChain()
{
    return call<bool>(u"GetChain");
}

bool TSynServerRuleClient::GetServerSysTemChain()
{
    return call<bool>(u"GetServerSysTemChain");
}

void TSynServerRuleClient::UpdateSysBaseTables()
{
    call(u"UpdateSysBaseTables");
}

bool TSynServerRuleClient::UpdateIDByTable(const QString& aTableName, const QString& aPrimaryName,
                                           const QString& aOldkey, const QString& aNewKey,
                                           int isUpdate, QString& oMessage)
{
    return call<bool>(u"UpdateIDByTable", in(aTableName), in(aPrimaryName), in(aOldkey),
                      in(aNewKey), in(isUpdate), out(oMessage));
}

QString TSynServerRuleClient::SynchDateTime()
{
    return call<QString>(u"SynchDateTime");
}

OleVariant TSynServerRuleClient::LoadLocalDisposeData(const QString& aShopID, const QString& aMonth)
{
    return call<OleVariant>(u"LoadLocalDisposeData", in(aShopID), in(aMonth));
}

OleVariant TSynServerRuleClient::LoadServerDisposeData(const QString& aShopID,
                                                       const QString& aMonth)
{
    return call<OleVariant>(u"LoadServerDisposeData", in(aShopID), in(aMonth));
}

OleVariant TSynServerRuleClient::LoadLocalRizivCheckoutData(const QString& aShopID, bool aIsUpload)
{
    return call<OleVariant>(u"LoadLocalRizivCheckoutData", in(aShopID), in(aIsUpload));
}

OleVariant TSynServerRuleClient::LoadServerRizivCheckoutData(const QString& aShopID, bool aIsUpload)
{
    return call<OleVariant>(u"LoadServerRizivCheckoutData", in(aShopID), in(aIsUpload));
}

OleVariant TSynServerRuleClient::LoadServerRizivDestineData(const QString& AShopID,
                                                            const QString& AStartDateTime,
                                                            const QString& AEndDateTime)
{
    return call<OleVariant>(u"LoadServerRizivDestineData", in(AShopID), in(AStartDateTime),
                            in(AEndDateTime));
}

int TSynServerRuleClient::LoadServerRizivClientBirthdayData(const QString& aStartMmDd,
                                                            const QString& aEndMmDd,
                                                            const QString& aLunaryStartMmDd,
                                                            const QString& aLunaryEndMmDd,
                                                            const QString& aShopID)
{
    return call<int>(u"LoadServerRizivClientBirthdayData", in(aStartMmDd), in(aEndMmDd),
                     in(aLunaryStartMmDd), in(aLunaryEndMmDd), in(aShopID));
}

int TSynServerRuleClient::LoadServerRizivWorkerBirthdayData(const QString& aStartMmDd,
                                                            const QString& aEndMmDd,
                                                            const QString& aLunaryStartMmDd,
                                                            const QString& aLunaryEndMmDd,
                                                            const QString& aShopID)
{
    return call<int>(u"LoadServerRizivWorkerBirthdayData", in(aStartMmDd), in(aEndMmDd),
                     in(aLunaryStartMmDd), in(aLunaryEndMmDd), in(aShopID));
}

int TSynServerRuleClient::LoadServerRizivWorkerYearData(const QString& aShopID)
{
    return call<int>(u"LoadServerRizivWorkerYearData", in(aShopID));
}

int TSynServerRuleClient::LoadServerRizivPromotionData(const QString& aShopID)
{
    return call<int>(u"LoadServerRizivPromotionData", in(aShopID));
}

OleVariant TSynServerRuleClient::LoadServerRizivStorageLessData(const QString& aShopID)
{
    return call<OleVariant>(u"LoadServerRizivStorageLessData", in(aShopID));
}

OleVariant TSynServerRuleClient::LoadServerRizivClientCommemorateData(const QString& aStartDate,
                                                                      const QString& aEndDate)
{
    return call<OleVariant>(u"LoadServerRizivClientCommemorateData", in(aStartDate), in(aEndDate));
}

OleVariant TSynServerRuleClient::LoadServerRizivWorkerCommemorateData(const QString& aShopID,
                                                                      const QString& aStartDate,
                                                                      const QString& aEndDate)
{
    return call<OleVariant>(u"LoadServerRizivWorkerCommemorateData", in(aShopID), in(aStartDate),
                            in(aEndDate));
}

OleVariant TSynServerRuleClient::LoadServerRizivClientMatureData(const QString& aStartDate,
                                                                 const QString& aEndDate)
{
    return call<OleVariant>(u"LoadServerRizivClientMatureData", in(aStartDate), in(aEndDate));
}

OleVariant TSynServerRuleClient::LoadServerRizivWorkerDimissionData(const QString& aStartDate,
                                                                    const QString& aEndDate)
{
    return call<OleVariant>(u"LoadServerRizivWorkerDimissionData", in(aStartDate), in(aEndDate));
}

OleVariant TSynServerRuleClient::LoadServerRizivDyeBurnData(const QString& aShopID,
                                                            const QString& aStartDate,
                                                            const QString& aEndDate)
{
    return call<OleVariant>(u"LoadServerRizivDyeBurnData", in(aShopID), in(aStartDate),
                            in(aEndDate));
}

OleVariant TSynServerRuleClient::LoadServerRizivClientVisitData(const QString& aShopID,
                                                                const QString& aDate)
{
    return call<OleVariant>(u"LoadServerRizivClientVisitData", in(aShopID), in(aDate));
}

int TSynServerRuleClient::LoadServerRizivClientNotComeDaysData(const QString& aShopID,
                                                               const QString& aStartDate,
                                                               const QString& aEndDate)
{
    return call<int>(u"LoadServerRizivClientNotComeDaysData", in(aShopID), in(aStartDate),
                     in(aEndDate));
}

OleVariant TSynServerRuleClient::LoadServerRizivClientConsumeCountData(const QString& aShopId,
                                                                       const QString& aStartDate,
                                                                       const QString& aEndDate,
                                                                       int aConsumeCount)
{
    return call<OleVariant>(u"LoadServerRizivClientConsumeCountData", in(aShopId), in(aStartDate),
                            in(aEndDate), in(aConsumeCount));
}

OleVariant TSynServerRuleClient::LoadServerRizivExpensesData(const QString& aShopID, int aDay)
{
    return call<OleVariant>(u"LoadServerRizivExpensesData", in(aShopID), in(aDay));
}

OleVariant TSynServerRuleClient::LoadServerRizivTalkData(const QString& aShopID, int aDay)
{
    return call<OleVariant>(u"LoadServerRizivTalkData", in(aShopID), in(aDay));
}

OleVariant TSynServerRuleClient::LoadServerAwokeMemberIdeaData(const QString& aShopID,
                                                               const QString& aStartDate,
                                                               const QString& aEndDate)
{
    return call<OleVariant>(u"LoadServerAwokeMemberIdeaData", in(aShopID), in(aStartDate),
                            in(aEndDate));
}

OleVariant TSynServerRuleClient::LoadServerAwokeWorkerLeaveData(const QString& aShopID, int aDay)
{
    return call<OleVariant>(u"LoadServerAwokeWorkerLeaveData", in(aShopID), in(aDay));
}

OleVariant TSynServerRuleClient::LoadServerAwokeArrearageData(const QString& aShopID,
                                                              const QString& aStartDate,
                                                              const QString& aEndDate)
{
    return call<OleVariant>(u"LoadServerAwokeArrearageData", in(aShopID), in(aStartDate),
                            in(aEndDate));
}

OleVariant TSynServerRuleClient::LoadServerAwokeCardChangeData(const QString& aShopId,
                                                               const QString& aStartDate,
                                                               const QString& aEndDate, int aDay)
{
    return call<OleVariant>(u"LoadServerAwokeCardChangeData", in(aShopId), in(aStartDate),
                            in(aEndDate), in(aDay));
}

QString TSynServerRuleClient::LoadServerRizivNoticeData(const QString& aShopId,
                                                        const QString& aNowTime,
                                                        const QString& aType)
{
    return call<QString>(u"LoadServerRizivNoticeData", in(aShopId), in(aNowTime), in(aType));
}

TDateTime TSynServerRuleClient::LoadServerRizivLastCheckOutDateTimeData(const QString& aShopId)
{
    return call<TDateTime>(u"LoadServerRizivLastCheckOutDateTimeData", in(aShopId));
}

TDateTime TSynServerRuleClient::LoadServerRizivLastSupplementDateTimeData(const QString& aShopId)
{
    return call<TDateTime>(u"LoadServerRizivLastSupplementDateTimeData", in(aShopId));
}

OleVariant TSynServerRuleClient::LoadServerRizivWeiXinDestineNoticeData(
    const QString& aStartDateTime, const QString& aEndDateTime, const QString& aShopID, int aType)
{
    return call<OleVariant>(u"LoadServerRizivWeiXinDestineNoticeData", in(aStartDateTime),
                            in(aEndDateTime), in(aShopID), in(aType));
}

OleVariant TSynServerRuleClient::LoadServerRizivVWeiXinDestineNoticeData(
    const QString& aStartDateTime, const QString& aEndDateTime, const QString& aShopID, int aType)
{
    return call<OleVariant>(u"LoadServerRizivVWeiXinDestineNoticeData", in(aStartDateTime),
                            in(aEndDateTime), in(aShopID), in(aType));
}
