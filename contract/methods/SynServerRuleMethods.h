#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSynServerRule, which TSynServerRuleClient calls.
namespace TSynServerRule {

inline constexpr QStringView Class = u"TSynServerRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetLocalDataByTableName{
    Class, u"GetLocalDataByTableName"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetServerDataByTableName{
    Class, u"GetServerDataByTableName"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetLocalDataByTableNameAndShopID{Class, u"GetLocalDataByTableNameAndShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetServerDataByTableNameAndShopID{Class, u"GetServerDataByTableNameAndShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetSynLocalDataByTableAndKey{Class, u"GetSynLocalDataByTableAndKey"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetSynServerDataByTableAndKey{Class, u"GetSynServerDataByTableAndKey"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetCheckShopSynLocalDataByTableAndKey{Class, u"GetCheckShopSynLocalDataByTableAndKey"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetCheckShopSynServerDataByTableAndKey{Class, u"GetCheckShopSynServerDataByTableAndKey"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetSynBusinessByLocal{
    Class, u"GetSynBusinessByLocal"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetSynBusinessByServer{
    Class, u"GetSynBusinessByServer"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetDataForUpLoadByTable{Class, u"GetDataForUpLoadByTable"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetDataForUpLoadByServerByTable{Class, u"GetDataForUpLoadByServerByTable"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetDataForServerByTable{Class, u"GetDataForServerByTable"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetSatisfyForUpLoadByTable{Class, u"GetSatisfyForUpLoadByTable"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetDataByServerByTableByIDSByReceiveId{Class, u"GetDataByServerByTableByIDSByReceiveId"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> CheckIsExistForRemoteDatabase{
    Class, u"CheckIsExistForRemoteDatabase"};
inline constexpr RpcMethod<void(const QString&, RpcVar<RpcJson>)> CreateLocalDataSet{
    Class, u"CreateLocalDataSet"};
inline constexpr RpcMethod<OleVariant()> GetSynClientData{Class, u"GetSynClientData"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveSynClientData{
    Class, u"SaveSynClientData"};
inline constexpr RpcMethod<OleVariant()> GetLocalDataByClient{Class, u"GetLocalDataByClient"};
inline constexpr RpcMethod<OleVariant()> GetServerDataByClient{Class, u"GetServerDataByClient"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetLocalClientDataByClientID{
    Class, u"GetLocalClientDataByClientID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetServerClientDataByClientID{
    Class, u"GetServerClientDataByClientID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetClientByServerByID{
    Class, u"GetClientByServerByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetMemberByTimeByForUpload{
    Class, u"GetMemberByTimeByForUpload"};
inline constexpr RpcMethod<OleVariant()> GetMemberCheckoutDataForUpLoad{
    Class, u"GetMemberCheckoutDataForUpLoad"};
inline constexpr RpcMethod<OleVariant()> GetNonMemberCheckoutDataForUpLoad{
    Class, u"GetNonMemberCheckoutDataForUpLoad"};
inline constexpr RpcMethod<OleVariant()> GetPreMemberCheckoutDataForUpLoad{
    Class, u"GetPreMemberCheckoutDataForUpLoad"};
inline constexpr RpcMethod<OleVariant()> GetPreNonMemberCheckoutDataForUpLoad{
    Class, u"GetPreNonMemberCheckoutDataForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPreMemberCheckoutDataByServerForUpLoad{
    Class, u"GetPreMemberCheckoutDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPreNonMemberCheckoutDataByServerForUpLoad{
    Class, u"GetPreNonMemberCheckoutDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetTodayCheckoutDataByServerForUpLoad{Class, u"GetTodayCheckoutDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCheckoutDataForUpLoad{
    Class, u"GetCheckoutDataForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCheckoutDataByServerForUpLoad{
    Class, u"GetCheckoutDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetReceiveDataForUpLoad{
    Class, u"GetReceiveDataForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetReceiveDataForUpLoadByServerByID{
    Class, u"GetReceiveDataForUpLoadByServerByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetReceiveDataForUpLoadByServerByCheckoutID{
    Class, u"GetReceiveDataForUpLoadByServerByCheckoutID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeDataForUpLoad{
    Class, u"GetConsumeDataForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeDataByServerForUpLoad{
    Class, u"GetConsumeDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetGratistConsumeDataForUpLoad{
    Class, u"GetGratistConsumeDataForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetGratistConsumeDataByServerForUpLoad{
    Class, u"GetGratistConsumeDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetTeaBillDataForUpLoad{
    Class, u"GetTeaBillDataForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetTeaBillDataByServerForUpLoad{
    Class, u"GetTeaBillDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeWorkerDataForUpLoad{
    Class, u"GetConsumeWorkerDataForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeWorkerDataByServerForUpLoad{
    Class, u"GetConsumeWorkerDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCreditDataForUpLoad{
    Class, u"GetCreditDataForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCreditDataForUpLoadByServer{
    Class, u"GetCreditDataForUpLoadByServer"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCheckoutPaymentDataForUpLoad{
    Class, u"GetCheckoutPaymentDataForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCheckoutPaymentDataByServerForUpLoad{
    Class, u"GetCheckoutPaymentDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetTicketDataForUpLoadByLocal{
    Class, u"GetTicketDataForUpLoadByLocal"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetTicketDataForUpLoadByServer{
    Class, u"GetTicketDataForUpLoadByServer"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWeiXinPayDataForUpLoadByLocal{
    Class, u"GetWeiXinPayDataForUpLoadByLocal"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWeiXinPayDataForUpLoadByServer{
    Class, u"GetWeiXinPayDataForUpLoadByServer"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerQueueStatisticsDataForUpLoad{
    Class, u"GetWorkerQueueStatisticsDataForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWQSDataByServerForUpLoad{
    Class, u"GetWQSDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerQueueStatisticsHistoryDataForUpLoad{
    Class, u"GetWorkerQueueStatisticsHistoryDataForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWQSHDataByServerForUpLoad{
    Class, u"GetWQSHDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerSatisfiedDataForUpLoad{
    Class, u"GetWorkerSatisfiedDataForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerSatisfiedDataByServerForUpLoad{
    Class, u"GetWorkerSatisfiedDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCCHDataByLocalForUpLoad{
    Class, u"GetCCHDataByLocalForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCCHDataByServerForUpLoad{
    Class, u"GetCCHDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetBathAmountDataByLocalForUpLoad{
    Class, u"GetBathAmountDataByLocalForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetBathAmountDataByServerForUpLoad{
    Class, u"GetBathAmountDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetBathAmountyLocalForUpLoad{
    Class, u"GetBathAmountyLocalForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetBathAmountByServerForUpLoad{
    Class, u"GetBathAmountByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetOverNightAmountDataByLocalForUpLoad{
    Class, u"GetOverNightAmountDataByLocalForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetOverNightAmountDataByServerForUpLoad{
    Class, u"GetOverNightAmountDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDestineDataForUpLoad{
    Class, u"GetDestineDataForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDestineDataByServerForUpLoad{
    Class, u"GetDestineDataByServerForUpLoad"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDestineDataForUpLoadByLocal{
    Class, u"GetDestineDataForUpLoadByLocal"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDestineDataForUpLoadByServer{
    Class, u"GetDestineDataForUpLoadByServer"};
inline constexpr RpcMethod<OleVariant()> GetMemberCheckoutDataForUnChecked{
    Class, u"GetMemberCheckoutDataForUnChecked"};
inline constexpr RpcMethod<OleVariant()> GetNonMemberCheckoutDataForUnChecked{
    Class, u"GetNonMemberCheckoutDataForUnChecked"};
inline constexpr RpcMethod<OleVariant()> GetSatisfyCardDataForUnChecked{
    Class, u"GetSatisfyCardDataForUnChecked"};
inline constexpr RpcMethod<OleVariant()> GetDestineDataForUnChecked{Class,
                                                                    u"GetDestineDataForUnChecked"};
inline constexpr RpcMethod<bool(const QString&)> MarkUpload{Class, u"MarkUpload"};
inline constexpr RpcMethod<bool(const QString&)> MarkMemberUnUpload{Class, u"MarkMemberUnUpload"};
inline constexpr RpcMethod<bool(const QString&)> MarkNonMemberUnUpload{Class,
                                                                       u"MarkNonMemberUnUpload"};
inline constexpr RpcMethod<bool(const QString&)> MarkUnUploadByCheckoutId{
    Class, u"MarkUnUploadByCheckoutId"};
inline constexpr RpcMethod<bool(const QString&)> MarkChecked{Class, u"MarkChecked"};
inline constexpr RpcMethod<bool()> MarkUploadByIsChecked{Class, u"MarkUploadByIsChecked"};
inline constexpr RpcMethod<bool(const QString&)> MarkSynLog{Class, u"MarkSynLog"};
inline constexpr RpcMethod<bool(const QString&)> MarkWorkerSatisfiedUnUpload{
    Class, u"MarkWorkerSatisfiedUnUpload"};
inline constexpr RpcMethod<bool(const QString&)> MarkWorkerSatisfiedChecked{
    Class, u"MarkWorkerSatisfiedChecked"};
inline constexpr RpcMethod<bool(const QString&)> MarkDestineUnUpload{Class, u"MarkDestineUnUpload"};
inline constexpr RpcMethod<bool(const QString&)> MarkDestineChecked{Class, u"MarkDestineChecked"};
inline constexpr RpcMethod<bool(const QString&)> CheckIsUploadByServer{Class,
                                                                       u"CheckIsUploadByServer"};
inline constexpr RpcMethod<bool(const QString&)> CheckIsUploadByServerByClient{
    Class, u"CheckIsUploadByServerByClient"};
inline constexpr RpcMethod<bool(const QString&)> CheckIsUploadByClient{Class,
                                                                       u"CheckIsUploadByClient"};
inline constexpr RpcMethod<bool(const QString&)> CheckOutIsUpLoad{Class, u"CheckOutIsUpLoad"};
inline constexpr RpcMethod<bool(const QString&)> ReceiveIsUpLoad{Class, u"ReceiveIsUpLoad"};
inline constexpr RpcMethod<int(const QString&)> GetReceiveCheckOutCountByLocal{
    Class, u"GetReceiveCheckOutCountByLocal"};
inline constexpr RpcMethod<int(const QString&)> GetReceiveCheckOutCountByServer{
    Class, u"GetReceiveCheckOutCountByServer"};
inline constexpr RpcMethod<int(const QString&)> GetConsumeCheckOutCountByLocal{
    Class, u"GetConsumeCheckOutCountByLocal"};
inline constexpr RpcMethod<int(const QString&)> GetConsumeCheckOutCountByServer{
    Class, u"GetConsumeCheckOutCountByServer"};
inline constexpr RpcMethod<int(const QString&)> GetConsumeWorkerCheckOutCountByLocal{
    Class, u"GetConsumeWorkerCheckOutCountByLocal"};
inline constexpr RpcMethod<int(const QString&)> GetConsumeWorkerCheckOutCountByServer{
    Class, u"GetConsumeWorkerCheckOutCountByServer"};
inline constexpr RpcMethod<int(const QString&)> GetSatisfyCountByLocal{Class,
                                                                       u"GetSatisfyCountByLocal"};
inline constexpr RpcMethod<int(const QString&)> GetSatisfyCountByServer{Class,
                                                                        u"GetSatisfyCountByServer"};
inline constexpr RpcMethod<int(const QString&)> GetDestineCountByLocal{Class,
                                                                       u"GetDestineCountByLocal"};
inline constexpr RpcMethod<int(const QString&)> GetDestineCountByServer{Class,
                                                                        u"GetDestineCountByServer"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetTodayCheckoutCountByLocal{Class, u"GetTodayCheckoutCountByLocal"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetTodayCheckoutCountByServer{Class, u"GetTodayCheckoutCountByServer"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetReceiveCountByCheckoutLocal{Class, u"GetReceiveCountByCheckoutLocal"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetReceiveCountByByCheckoutServer{Class, u"GetReceiveCountByByCheckoutServer"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetMonthGratistconsumeCountByLocal{Class, u"GetMonthGratistconsumeCountByLocal"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetMonthGratistconsumeCountByServer{Class, u"GetMonthGratistconsumeCountByServer"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetCheckoutIdsByLocal{Class, u"GetCheckoutIdsByLocal"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetCheckoutIdsByServer{Class, u"GetCheckoutIdsByServer"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetReceiveIdsByLocal{Class, u"GetReceiveIdsByLocal"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetReceiveIdsByServer{Class, u"GetReceiveIdsByServer"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetReceiveIdsByGratistconsumeLocal{Class, u"GetReceiveIdsByGratistconsumeLocal"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetGratistconsumeByLocal{Class, u"GetGratistconsumeByLocal"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetGratistconsumeByServer{Class, u"GetGratistconsumeByServer"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCheckoutIDByList{Class,
                                                                           u"GetCheckoutIDByList"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRoomDataByLocal{Class,
                                                                          u"GetRoomDataByLocal"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRoomDataByServer{Class,
                                                                           u"GetRoomDataByServer"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetHandBrandDataByLocal{
    Class, u"GetHandBrandDataByLocal"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetHandBrandDataByServer{
    Class, u"GetHandBrandDataByServer"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerQueueDataByLocal{
    Class, u"GetWorkerQueueDataByLocal"};
inline constexpr RpcMethod<OleVariant()> GetWorkerQueueDataByServer{Class,
                                                                    u"GetWorkerQueueDataByServer"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerQueueDataByShopIDByServer{
    Class, u"GetWorkerQueueDataByShopIDByServer"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerQueueStaticDataByLocal{
    Class, u"GetWorkerQueueStaticDataByLocal"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> UpdateWorkerQueueParameterForLocal{
    Class, u"UpdateWorkerQueueParameterForLocal"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetSatisfyCardBaseDataByLocal{
    Class, u"GetSatisfyCardBaseDataByLocal"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerSatisfiedDataByLocal{
    Class, u"GetWorkerSatisfiedDataByLocal"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerSatisfiedDataByServer{
    Class, u"GetWorkerSatisfiedDataByServer"};
inline constexpr RpcMethod<OleVariant()> GetNotCheckoutDataByLocal{Class,
                                                                   u"GetNotCheckoutDataByLocal"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNotCheckoutDataByServer{
    Class, u"GetNotCheckoutDataByServer"};
inline constexpr RpcMethod<OleVariant()> GetLocalNotCheckOutData{Class, u"GetLocalNotCheckOutData"};
inline constexpr RpcMethod<OleVariant()> GetServerNotCheckOutData{Class,
                                                                  u"GetServerNotCheckOutData"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetReceiveActionFromLocal{
    Class, u"GetReceiveActionFromLocal"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNotCheckoutReceiveFromRemote{
    Class, u"GetNotCheckoutReceiveFromRemote"};
inline constexpr RpcMethod<bool(const OleVariant&, QString&)> UpdateReceiveActionLocal{
    Class, u"UpdateReceiveActionLocal"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetReceivePrepayFromLocal{
    Class, u"GetReceivePrepayFromLocal"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetReceivePrepayFromRemote{
    Class, u"GetReceivePrepayFromRemote"};
inline constexpr RpcMethod<void(const OleVariant&, const QString&, int&, QString&)> SaveDataToLocal{
    Class, u"SaveDataToLocal"};
inline constexpr RpcMethod<void(const OleVariant&, const QString&, int&, QString&)>
    SaveDataToServer{Class, u"SaveDataToServer"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveByAllDeltaForLocal{
    Class, u"SaveByAllDeltaForLocal"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveByAllDeltaForServer{
    Class, u"SaveByAllDeltaForServer"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveStateByAllDeltaForLocal{
    Class, u"SaveStateByAllDeltaForLocal"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveStateByAllDeltaForServer{
    Class, u"SaveStateByAllDeltaForServer"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveWorkerQueueForLocal{
    Class, u"SaveWorkerQueueForLocal"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveWorkerQueueForServer{
    Class, u"SaveWorkerQueueForServer"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveSatisfyCardForServer{
    Class, u"SaveSatisfyCardForServer"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveSatisfyDeltaForServer{
    Class, u"SaveSatisfyDeltaForServer"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveDetineDeltaForServer{
    Class, u"SaveDetineDeltaForServer"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveUpdateLogForServer{
    Class, u"SaveUpdateLogForServer"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveChangedBusinessData{
    Class, u"SaveChangedBusinessData"};
inline constexpr RpcMethod<bool(const QString&)> DelServerReceiveDataByReceiveID{
    Class, u"DelServerReceiveDataByReceiveID"};
inline constexpr RpcMethod<bool(const QString&)> DelServerReceiveDataByShopID{
    Class, u"DelServerReceiveDataByShopID"};
inline constexpr RpcMethod<bool(const QString&, const QString&)>
    DeleteCheckOutDataByDateTimeForLocal{Class, u"DeleteCheckOutDataByDateTimeForLocal"};
inline constexpr RpcMethod<bool(const QString&)> DeleteWorkerQueueDataByLocal{
    Class, u"DeleteWorkerQueueDataByLocal"};
inline constexpr RpcMethod<bool(const QString&)> DeleteWorkerQueueDataByServer{
    Class, u"DeleteWorkerQueueDataByServer"};
inline constexpr RpcMethod<bool(const QString&)> DeleteSatisfyCardDataByLocal{
    Class, u"DeleteSatisfyCardDataByLocal"};
inline constexpr RpcMethod<bool(const QString&)> DeleteSatisfyCardDataByServer{
    Class, u"DeleteSatisfyCardDataByServer"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    DelDataByLocalByTableByID{Class, u"DelDataByLocalByTableByID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    DelDataByServerByTableByID{Class, u"DelDataByServerByTableByID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    DelDataByLocalByTableByIDS{Class, u"DelDataByLocalByTableByIDS"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    DelDataByServerByTableByIDS{Class, u"DelDataByServerByTableByIDS"};
inline constexpr RpcMethod<int(const QString&, const QString&)> GetLocalMaxUpdateIndex{
    Class, u"GetLocalMaxUpdateIndex"};
inline constexpr RpcMethod<int(const QString&, const QString&, QString&)> GetServerMaxUpdateIndex{
    Class, u"GetServerMaxUpdateIndex"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, int)> GetLocalModifyLog{
    Class, u"GetLocalModifyLog"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, int, QString&, int&, int&)>
    GetServerModifyLog{Class, u"GetServerModifyLog"};
inline constexpr RpcMethod<OleVariant(const QString&, int, int&)> GetServerModifyLogByTables{
    Class, u"GetServerModifyLogByTables"};
inline constexpr RpcMethod<int()> GetServerMaxModifyLogIndex{Class, u"GetServerMaxModifyLogIndex"};
inline constexpr RpcMethod<QString(const QString&, int)> GetDeleteIdsByLocal{
    Class, u"GetDeleteIdsByLocal"};
inline constexpr RpcMethod<QString(const QString&, int)> GetDeleteIdsByServer{
    Class, u"GetDeleteIdsByServer"};
inline constexpr RpcMethod<bool(const QString&, int)> DeleteModifyDataByServer{
    Class, u"DeleteModifyDataByServer"};
inline constexpr RpcMethod<bool(const QString&, int)> DeleteUpdateLogByLocal{
    Class, u"DeleteUpdateLogByLocal"};
inline constexpr RpcMethod<void(const QString&)> UpdateLastSynDateTime{Class,
                                                                       u"UpdateLastSynDateTime"};
inline constexpr RpcMethod<void(const QString&)> UpdateLastSynDateTimeLocal{
    Class, u"UpdateLastSynDateTimeLocal"};
inline constexpr RpcMethod<int(const QString&, QString&)> ExecSQL{Class, u"ExecSQL"};
inline constexpr RpcMethod<int(const QString&, QString&)> ExecSQLFromFile{Class,
                                                                          u"ExecSQLFromFile"};
inline constexpr RpcMethod<OleVariant(const QString&)> LoadLocalDataBySql{Class,
                                                                          u"LoadLocalDataBySql"};
inline constexpr RpcMethod<OleVariant(const QString&)> LoadServerDataBySql{Class,
                                                                           u"LoadServerDataBySql"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveExecSqlLogForServer{
    Class, u"SaveExecSqlLogForServer"};
inline constexpr RpcMethod<OleVariant()> GetExecSqlLogForServer{Class, u"GetExecSqlLogForServer"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> UpdateExecSqlLogState{
    Class, u"UpdateExecSqlLogState"};
inline constexpr RpcMethod<QString()> GetLocalVersion{Class, u"GetLocalVersion"};
inline constexpr RpcMethod<bool(const QString&)> GetIsUpdateDatabase{Class, u"GetIsUpdateDatabase"};
inline constexpr RpcMethod<OleVariant()> GetEmptyDatabase{Class, u"GetEmptyDatabase"};
inline constexpr RpcMethod<bool()> CheckIsEmptyDataBase{Class, u"CheckIsEmptyDataBase"};
inline constexpr RpcMethod<bool()> GetChain{Class, u"GetChain"};
inline constexpr RpcMethod<bool()> GetServerSysTemChain{Class, u"GetServerSysTemChain"};
inline constexpr RpcMethod<void()> UpdateSysBaseTables{Class, u"UpdateSysBaseTables"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&, int,
                                QString&)>
    UpdateIDByTable{Class, u"UpdateIDByTable"};
inline constexpr RpcMethod<QString()> SynchDateTime{Class, u"SynchDateTime"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> LoadLocalDisposeData{
    Class, u"LoadLocalDisposeData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> LoadServerDisposeData{
    Class, u"LoadServerDisposeData"};
inline constexpr RpcMethod<OleVariant(const QString&, bool)> LoadLocalRizivCheckoutData{
    Class, u"LoadLocalRizivCheckoutData"};
inline constexpr RpcMethod<OleVariant(const QString&, bool)> LoadServerRizivCheckoutData{
    Class, u"LoadServerRizivCheckoutData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    LoadServerRizivDestineData{Class, u"LoadServerRizivDestineData"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, const QString&,
                               const QString&)>
    LoadServerRizivClientBirthdayData{Class, u"LoadServerRizivClientBirthdayData"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, const QString&,
                               const QString&)>
    LoadServerRizivWorkerBirthdayData{Class, u"LoadServerRizivWorkerBirthdayData"};
inline constexpr RpcMethod<int(const QString&)> LoadServerRizivWorkerYearData{
    Class, u"LoadServerRizivWorkerYearData"};
inline constexpr RpcMethod<int(const QString&)> LoadServerRizivPromotionData{
    Class, u"LoadServerRizivPromotionData"};
inline constexpr RpcMethod<OleVariant(const QString&)> LoadServerRizivStorageLessData{
    Class, u"LoadServerRizivStorageLessData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    LoadServerRizivClientCommemorateData{Class, u"LoadServerRizivClientCommemorateData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    LoadServerRizivWorkerCommemorateData{Class, u"LoadServerRizivWorkerCommemorateData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    LoadServerRizivClientMatureData{Class, u"LoadServerRizivClientMatureData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    LoadServerRizivWorkerDimissionData{Class, u"LoadServerRizivWorkerDimissionData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    LoadServerRizivDyeBurnData{Class, u"LoadServerRizivDyeBurnData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    LoadServerRizivClientVisitData{Class, u"LoadServerRizivClientVisitData"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    LoadServerRizivClientNotComeDaysData{Class, u"LoadServerRizivClientNotComeDaysData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int)>
    LoadServerRizivClientConsumeCountData{Class, u"LoadServerRizivClientConsumeCountData"};
inline constexpr RpcMethod<OleVariant(const QString&, int)> LoadServerRizivExpensesData{
    Class, u"LoadServerRizivExpensesData"};
inline constexpr RpcMethod<OleVariant(const QString&, int)> LoadServerRizivTalkData{
    Class, u"LoadServerRizivTalkData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    LoadServerAwokeMemberIdeaData{Class, u"LoadServerAwokeMemberIdeaData"};
inline constexpr RpcMethod<OleVariant(const QString&, int)> LoadServerAwokeWorkerLeaveData{
    Class, u"LoadServerAwokeWorkerLeaveData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    LoadServerAwokeArrearageData{Class, u"LoadServerAwokeArrearageData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int)>
    LoadServerAwokeCardChangeData{Class, u"LoadServerAwokeCardChangeData"};
inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&)>
    LoadServerRizivNoticeData{Class, u"LoadServerRizivNoticeData"};
inline constexpr RpcMethod<TDateTime(const QString&)> LoadServerRizivLastCheckOutDateTimeData{
    Class, u"LoadServerRizivLastCheckOutDateTimeData"};
inline constexpr RpcMethod<TDateTime(const QString&)> LoadServerRizivLastSupplementDateTimeData{
    Class, u"LoadServerRizivLastSupplementDateTimeData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int)>
    LoadServerRizivWeiXinDestineNoticeData{Class, u"LoadServerRizivWeiXinDestineNoticeData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int)>
    LoadServerRizivVWeiXinDestineNoticeData{Class, u"LoadServerRizivVWeiXinDestineNoticeData"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetLocalDataByTableName, GetServerDataByTableName, GetLocalDataByTableNameAndShopID,
    GetServerDataByTableNameAndShopID, GetSynLocalDataByTableAndKey, GetSynServerDataByTableAndKey,
    GetCheckShopSynLocalDataByTableAndKey, GetCheckShopSynServerDataByTableAndKey,
    GetSynBusinessByLocal, GetSynBusinessByServer, GetDataForUpLoadByTable,
    GetDataForUpLoadByServerByTable, GetDataForServerByTable, GetSatisfyForUpLoadByTable,
    GetDataByServerByTableByIDSByReceiveId, CheckIsExistForRemoteDatabase, CreateLocalDataSet,
    GetSynClientData, SaveSynClientData, GetLocalDataByClient, GetServerDataByClient,
    GetLocalClientDataByClientID, GetServerClientDataByClientID, GetClientByServerByID,
    GetMemberByTimeByForUpload, GetMemberCheckoutDataForUpLoad, GetNonMemberCheckoutDataForUpLoad,
    GetPreMemberCheckoutDataForUpLoad, GetPreNonMemberCheckoutDataForUpLoad,
    GetPreMemberCheckoutDataByServerForUpLoad, GetPreNonMemberCheckoutDataByServerForUpLoad,
    GetTodayCheckoutDataByServerForUpLoad, GetCheckoutDataForUpLoad,
    GetCheckoutDataByServerForUpLoad, GetReceiveDataForUpLoad, GetReceiveDataForUpLoadByServerByID,
    GetReceiveDataForUpLoadByServerByCheckoutID, GetConsumeDataForUpLoad,
    GetConsumeDataByServerForUpLoad, GetGratistConsumeDataForUpLoad,
    GetGratistConsumeDataByServerForUpLoad, GetTeaBillDataForUpLoad,
    GetTeaBillDataByServerForUpLoad, GetConsumeWorkerDataForUpLoad,
    GetConsumeWorkerDataByServerForUpLoad, GetCreditDataForUpLoad, GetCreditDataForUpLoadByServer,
    GetCheckoutPaymentDataForUpLoad, GetCheckoutPaymentDataByServerForUpLoad,
    GetTicketDataForUpLoadByLocal, GetTicketDataForUpLoadByServer, GetWeiXinPayDataForUpLoadByLocal,
    GetWeiXinPayDataForUpLoadByServer, GetWorkerQueueStatisticsDataForUpLoad,
    GetWQSDataByServerForUpLoad, GetWorkerQueueStatisticsHistoryDataForUpLoad,
    GetWQSHDataByServerForUpLoad, GetWorkerSatisfiedDataForUpLoad,
    GetWorkerSatisfiedDataByServerForUpLoad, GetCCHDataByLocalForUpLoad,
    GetCCHDataByServerForUpLoad, GetBathAmountDataByLocalForUpLoad,
    GetBathAmountDataByServerForUpLoad, GetBathAmountyLocalForUpLoad,
    GetBathAmountByServerForUpLoad, GetOverNightAmountDataByLocalForUpLoad,
    GetOverNightAmountDataByServerForUpLoad, GetDestineDataForUpLoad,
    GetDestineDataByServerForUpLoad, GetDestineDataForUpLoadByLocal,
    GetDestineDataForUpLoadByServer, GetMemberCheckoutDataForUnChecked,
    GetNonMemberCheckoutDataForUnChecked, GetSatisfyCardDataForUnChecked,
    GetDestineDataForUnChecked, MarkUpload, MarkMemberUnUpload, MarkNonMemberUnUpload,
    MarkUnUploadByCheckoutId, MarkChecked, MarkUploadByIsChecked, MarkSynLog,
    MarkWorkerSatisfiedUnUpload, MarkWorkerSatisfiedChecked, MarkDestineUnUpload,
    MarkDestineChecked, CheckIsUploadByServer, CheckIsUploadByServerByClient, CheckIsUploadByClient,
    CheckOutIsUpLoad, ReceiveIsUpLoad, GetReceiveCheckOutCountByLocal,
    GetReceiveCheckOutCountByServer, GetConsumeCheckOutCountByLocal,
    GetConsumeCheckOutCountByServer, GetConsumeWorkerCheckOutCountByLocal,
    GetConsumeWorkerCheckOutCountByServer, GetSatisfyCountByLocal, GetSatisfyCountByServer,
    GetDestineCountByLocal, GetDestineCountByServer, GetTodayCheckoutCountByLocal,
    GetTodayCheckoutCountByServer, GetReceiveCountByCheckoutLocal,
    GetReceiveCountByByCheckoutServer, GetMonthGratistconsumeCountByLocal,
    GetMonthGratistconsumeCountByServer, GetCheckoutIdsByLocal, GetCheckoutIdsByServer,
    GetReceiveIdsByLocal, GetReceiveIdsByServer, GetReceiveIdsByGratistconsumeLocal,
    GetGratistconsumeByLocal, GetGratistconsumeByServer, GetCheckoutIDByList, GetRoomDataByLocal,
    GetRoomDataByServer, GetHandBrandDataByLocal, GetHandBrandDataByServer,
    GetWorkerQueueDataByLocal, GetWorkerQueueDataByServer, GetWorkerQueueDataByShopIDByServer,
    GetWorkerQueueStaticDataByLocal, UpdateWorkerQueueParameterForLocal,
    GetSatisfyCardBaseDataByLocal, GetWorkerSatisfiedDataByLocal, GetWorkerSatisfiedDataByServer,
    GetNotCheckoutDataByLocal, GetNotCheckoutDataByServer, GetLocalNotCheckOutData,
    GetServerNotCheckOutData, GetReceiveActionFromLocal, GetNotCheckoutReceiveFromRemote,
    UpdateReceiveActionLocal, GetReceivePrepayFromLocal, GetReceivePrepayFromRemote,
    SaveDataToLocal, SaveDataToServer, SaveByAllDeltaForLocal, SaveByAllDeltaForServer,
    SaveStateByAllDeltaForLocal, SaveStateByAllDeltaForServer, SaveWorkerQueueForLocal,
    SaveWorkerQueueForServer, SaveSatisfyCardForServer, SaveSatisfyDeltaForServer,
    SaveDetineDeltaForServer, SaveUpdateLogForServer, SaveChangedBusinessData,
    DelServerReceiveDataByReceiveID, DelServerReceiveDataByShopID,
    DeleteCheckOutDataByDateTimeForLocal, DeleteWorkerQueueDataByLocal,
    DeleteWorkerQueueDataByServer, DeleteSatisfyCardDataByLocal, DeleteSatisfyCardDataByServer,
    DelDataByLocalByTableByID, DelDataByServerByTableByID, DelDataByLocalByTableByIDS,
    DelDataByServerByTableByIDS, GetLocalMaxUpdateIndex, GetServerMaxUpdateIndex, GetLocalModifyLog,
    GetServerModifyLog, GetServerModifyLogByTables, GetServerMaxModifyLogIndex, GetDeleteIdsByLocal,
    GetDeleteIdsByServer, DeleteModifyDataByServer, DeleteUpdateLogByLocal, UpdateLastSynDateTime,
    UpdateLastSynDateTimeLocal, ExecSQL, ExecSQLFromFile, LoadLocalDataBySql, LoadServerDataBySql,
    SaveExecSqlLogForServer, GetExecSqlLogForServer, UpdateExecSqlLogState, GetLocalVersion,
    GetIsUpdateDatabase, GetEmptyDatabase, CheckIsEmptyDataBase, GetChain, GetServerSysTemChain,
    UpdateSysBaseTables, UpdateIDByTable, SynchDateTime, LoadLocalDisposeData,
    LoadServerDisposeData, LoadLocalRizivCheckoutData, LoadServerRizivCheckoutData,
    LoadServerRizivDestineData, LoadServerRizivClientBirthdayData,
    LoadServerRizivWorkerBirthdayData, LoadServerRizivWorkerYearData, LoadServerRizivPromotionData,
    LoadServerRizivStorageLessData, LoadServerRizivClientCommemorateData,
    LoadServerRizivWorkerCommemorateData, LoadServerRizivClientMatureData,
    LoadServerRizivWorkerDimissionData, LoadServerRizivDyeBurnData, LoadServerRizivClientVisitData,
    LoadServerRizivClientNotComeDaysData, LoadServerRizivClientConsumeCountData,
    LoadServerRizivExpensesData, LoadServerRizivTalkData, LoadServerAwokeMemberIdeaData,
    LoadServerAwokeWorkerLeaveData, LoadServerAwokeArrearageData, LoadServerAwokeCardChangeData,
    LoadServerRizivNoticeData, LoadServerRizivLastCheckOutDateTimeData,
    LoadServerRizivLastSupplementDateTimeData, LoadServerRizivWeiXinDestineNoticeData,
    LoadServerRizivVWeiXinDestineNoticeData);

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetCheckoutPaymentDataForUpLoad);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    GetLocalDataByTableName, GetServerDataByTableName, GetLocalDataByTableNameAndShopID,
    GetServerDataByTableNameAndShopID, GetSynLocalDataByTableAndKey, GetSynServerDataByTableAndKey,
    GetCheckShopSynLocalDataByTableAndKey, GetCheckShopSynServerDataByTableAndKey,
    GetSynBusinessByLocal, GetSynBusinessByServer, GetDataForUpLoadByTable,
    GetDataForUpLoadByServerByTable, GetDataForServerByTable, GetSatisfyForUpLoadByTable,
    GetDataByServerByTableByIDSByReceiveId, CheckIsExistForRemoteDatabase, CreateLocalDataSet,
    GetSynClientData, SaveSynClientData, GetLocalDataByClient, GetServerDataByClient,
    GetLocalClientDataByClientID, GetServerClientDataByClientID, GetClientByServerByID,
    GetMemberByTimeByForUpload, GetMemberCheckoutDataForUpLoad, GetNonMemberCheckoutDataForUpLoad,
    GetPreMemberCheckoutDataForUpLoad, GetPreNonMemberCheckoutDataForUpLoad,
    GetPreMemberCheckoutDataByServerForUpLoad, GetPreNonMemberCheckoutDataByServerForUpLoad,
    GetTodayCheckoutDataByServerForUpLoad, GetCheckoutDataForUpLoad,
    GetCheckoutDataByServerForUpLoad, GetReceiveDataForUpLoad, GetReceiveDataForUpLoadByServerByID,
    GetReceiveDataForUpLoadByServerByCheckoutID, GetConsumeDataForUpLoad,
    GetConsumeDataByServerForUpLoad, GetGratistConsumeDataForUpLoad,
    GetGratistConsumeDataByServerForUpLoad, GetTeaBillDataForUpLoad,
    GetTeaBillDataByServerForUpLoad, GetConsumeWorkerDataForUpLoad,
    GetConsumeWorkerDataByServerForUpLoad, GetCreditDataForUpLoad, GetCreditDataForUpLoadByServer,
    GetCheckoutPaymentDataByServerForUpLoad, GetTicketDataForUpLoadByLocal,
    GetTicketDataForUpLoadByServer, GetWeiXinPayDataForUpLoadByLocal,
    GetWeiXinPayDataForUpLoadByServer, GetWorkerQueueStatisticsDataForUpLoad,
    GetWQSDataByServerForUpLoad, GetWorkerQueueStatisticsHistoryDataForUpLoad,
    GetWQSHDataByServerForUpLoad, GetWorkerSatisfiedDataForUpLoad,
    GetWorkerSatisfiedDataByServerForUpLoad, GetCCHDataByLocalForUpLoad,
    GetCCHDataByServerForUpLoad, GetBathAmountDataByLocalForUpLoad,
    GetBathAmountDataByServerForUpLoad, GetBathAmountyLocalForUpLoad,
    GetBathAmountByServerForUpLoad, GetOverNightAmountDataByLocalForUpLoad,
    GetOverNightAmountDataByServerForUpLoad, GetDestineDataForUpLoad,
    GetDestineDataByServerForUpLoad, GetDestineDataForUpLoadByLocal,
    GetDestineDataForUpLoadByServer, GetMemberCheckoutDataForUnChecked,
    GetNonMemberCheckoutDataForUnChecked, GetSatisfyCardDataForUnChecked,
    GetDestineDataForUnChecked, MarkUpload, MarkMemberUnUpload, MarkNonMemberUnUpload,
    MarkUnUploadByCheckoutId, MarkChecked, MarkUploadByIsChecked, MarkSynLog,
    MarkWorkerSatisfiedUnUpload, MarkWorkerSatisfiedChecked, MarkDestineUnUpload,
    MarkDestineChecked, CheckIsUploadByServer, CheckIsUploadByServerByClient, CheckIsUploadByClient,
    CheckOutIsUpLoad, ReceiveIsUpLoad, GetReceiveCheckOutCountByLocal,
    GetReceiveCheckOutCountByServer, GetConsumeCheckOutCountByLocal,
    GetConsumeCheckOutCountByServer, GetConsumeWorkerCheckOutCountByLocal,
    GetConsumeWorkerCheckOutCountByServer, GetSatisfyCountByLocal, GetSatisfyCountByServer,
    GetDestineCountByLocal, GetDestineCountByServer, GetTodayCheckoutCountByLocal,
    GetTodayCheckoutCountByServer, GetReceiveCountByCheckoutLocal,
    GetReceiveCountByByCheckoutServer, GetMonthGratistconsumeCountByLocal,
    GetMonthGratistconsumeCountByServer, GetCheckoutIdsByLocal, GetCheckoutIdsByServer,
    GetReceiveIdsByLocal, GetReceiveIdsByServer, GetReceiveIdsByGratistconsumeLocal,
    GetGratistconsumeByLocal, GetGratistconsumeByServer, GetCheckoutIDByList, GetRoomDataByLocal,
    GetRoomDataByServer, GetHandBrandDataByLocal, GetHandBrandDataByServer,
    GetWorkerQueueDataByLocal, GetWorkerQueueDataByServer, GetWorkerQueueDataByShopIDByServer,
    GetWorkerQueueStaticDataByLocal, UpdateWorkerQueueParameterForLocal,
    GetSatisfyCardBaseDataByLocal, GetWorkerSatisfiedDataByLocal, GetWorkerSatisfiedDataByServer,
    GetNotCheckoutDataByLocal, GetNotCheckoutDataByServer, GetLocalNotCheckOutData,
    GetServerNotCheckOutData, GetReceiveActionFromLocal, GetNotCheckoutReceiveFromRemote,
    UpdateReceiveActionLocal, GetReceivePrepayFromLocal, GetReceivePrepayFromRemote,
    SaveDataToLocal, SaveDataToServer, SaveByAllDeltaForLocal, SaveByAllDeltaForServer,
    SaveStateByAllDeltaForLocal, SaveStateByAllDeltaForServer, SaveWorkerQueueForLocal,
    SaveWorkerQueueForServer, SaveSatisfyCardForServer, SaveSatisfyDeltaForServer,
    SaveDetineDeltaForServer, SaveUpdateLogForServer, SaveChangedBusinessData,
    DelServerReceiveDataByReceiveID, DelServerReceiveDataByShopID,
    DeleteCheckOutDataByDateTimeForLocal, DeleteWorkerQueueDataByLocal,
    DeleteWorkerQueueDataByServer, DeleteSatisfyCardDataByLocal, DeleteSatisfyCardDataByServer,
    DelDataByLocalByTableByID, DelDataByServerByTableByID, DelDataByLocalByTableByIDS,
    DelDataByServerByTableByIDS, GetLocalMaxUpdateIndex, GetServerMaxUpdateIndex, GetLocalModifyLog,
    GetServerModifyLog, GetServerModifyLogByTables, GetServerMaxModifyLogIndex, GetDeleteIdsByLocal,
    GetDeleteIdsByServer, DeleteModifyDataByServer, DeleteUpdateLogByLocal, UpdateLastSynDateTime,
    UpdateLastSynDateTimeLocal, ExecSQL, ExecSQLFromFile, LoadLocalDataBySql, LoadServerDataBySql,
    SaveExecSqlLogForServer, GetExecSqlLogForServer, UpdateExecSqlLogState, GetLocalVersion,
    GetIsUpdateDatabase, GetEmptyDatabase, CheckIsEmptyDataBase, GetChain, GetServerSysTemChain,
    UpdateSysBaseTables, UpdateIDByTable, SynchDateTime, LoadLocalDisposeData,
    LoadServerDisposeData, LoadLocalRizivCheckoutData, LoadServerRizivCheckoutData,
    LoadServerRizivDestineData, LoadServerRizivClientBirthdayData,
    LoadServerRizivWorkerBirthdayData, LoadServerRizivWorkerYearData, LoadServerRizivPromotionData,
    LoadServerRizivStorageLessData, LoadServerRizivClientCommemorateData,
    LoadServerRizivWorkerCommemorateData, LoadServerRizivClientMatureData,
    LoadServerRizivWorkerDimissionData, LoadServerRizivDyeBurnData, LoadServerRizivClientVisitData,
    LoadServerRizivClientNotComeDaysData, LoadServerRizivClientConsumeCountData,
    LoadServerRizivExpensesData, LoadServerRizivTalkData, LoadServerAwokeMemberIdeaData,
    LoadServerAwokeWorkerLeaveData, LoadServerAwokeArrearageData, LoadServerAwokeCardChangeData,
    LoadServerRizivNoticeData, LoadServerRizivLastCheckOutDateTimeData,
    LoadServerRizivLastSupplementDateTimeData, LoadServerRizivWeiXinDestineNoticeData,
    LoadServerRizivVWeiXinDestineNoticeData);

static_assert(rpcDeclaresEveryMethod<All, Reads, Unserved>());

} // namespace TSynServerRule
